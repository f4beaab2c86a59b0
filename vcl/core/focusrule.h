// The decisions of the focus rule, shared by every platform under the layer.
#pragma once

namespace vcl {

// How a focus move began; a platform turns it back into its own reason.
enum class TFocusCause { Program, Tab, Backtab, Mouse };

// The exit event's contract, the same on every platform: before the keyboard focus moves from
// a control of a form to another of its controls, the leaving control's exit event runs, once.
// When the handler sets the focus itself (anywhere) or fails, the move is abandoned and the
// focus stays where the handler left it; a focus call from inside the handler moves the focus
// without a second exit event; a move to the control that has the focus runs none.
//
// The rule knows the controls only as opaque handles and asks its platform for the rest; the
// platform feeds it its native input: the moves it is asked for, and every control it sees
// entered.
class TFocusRule
{
public:
    // A control as the rule sees it: a platform's widget or window handle.
    using Control = const void *;

    // What the rule needs of its platform.
    class Platform
    {
    public:
        // The control of the form that the platform says holds the keyboard focus.
        virtual Control FocusedControl() const = 0;
        // Whether the control has an exit event (a field).
        virtual bool HasExit(Control control) const = 0;
        // Whether a control entered unasked is turned away while this one holds the focus: a
        // field that can still be left the proper way (enabled and visible).
        virtual bool GuardsExit(Control control) const = 0;
        // Commits what an input method holds pending in the field, then runs its exit event;
        // false when the handler raised an exception.
        virtual bool RunExit(Control field) = 0;
        // Moves the platform's focus; the rule has judged the move already. A field the focus
        // enters selects its whole text when SelectsOnEntry(cause) says so.
        virtual void SetNativeFocus(Control control, TFocusCause cause) = 0;

    protected:
        ~Platform() = default;
    };

    explicit TFocusRule(Platform &platform) : m_platform(platform) {}
    TFocusRule(const TFocusRule &) = delete;
    TFocusRule &operator=(const TFocusRule &) = delete;

    // Runs the exit event of the control being left, unless it has none or an exit event is
    // running already. Returns whether the move may go on.
    bool ExitControl(Control leaving);

    // A move to target (nullptr: wherever nativeMove takes it, as Tab does): the exit event
    // first, then nativeMove, which moves the platform's focus. Returns whether it was made.
    template <typename NativeMove> bool Move(Control target, NativeMove &&nativeMove)
    {
        const Control leaving = m_platform.FocusedControl();
        if (target != leaving && !ExitControl(leaving))
            return false;
        const bool wasMoving = m_moving;
        m_moving = true;
        nativeMove();
        m_moving = wasMoving;
        Settle();
        return true;
    }
    bool MoveTo(Control target, TFocusCause cause);

    // The program gives a control the focus. From inside an exit event this decides where the
    // focus ends and abandons the move that ran the event.
    bool FocusControl(Control control);

    // Something is about to act on control as input would: the focus goes there first, as a
    // click would take it. Returns whether control then holds the focus.
    bool PrepareInput(Control control);

    // A press aimed at target (nullptr: at nothing that takes the focus). Returns whether the
    // press may go on; if not, the whole press goes nowhere.
    bool AllowPress(Control target);

    // The platform tells that control was entered. Returns true when it must be turned away:
    // the platform then puts the focus straight back into Held() inside a TurningAway scope,
    // and makes the move later through MoveTurnedAway().
    // A control entered with no move asked of the rule (an assistive technology's or another
    // part of the program's request) counts as entered at a program's request.
    bool ControlEntered(Control control);
    // Whether a field entered so selects its whole text: by the keyboard or at a program's
    // request it does, by a mouse press or a touch it does not (the press places the caret).
    static bool SelectsOnEntry(TFocusCause cause) { return cause != TFocusCause::Mouse; }
    // Whether control's loss of the focus must be hidden: it is being turned away, and never
    // had the focus.
    bool HidesFocusOut(Control control) const
    {
        return m_turningAway != nullptr && control == m_turningAway;
    }
    bool IsTurningAway() const { return m_turningAway != nullptr; }

    // While an object of this lives, the platform's focus goes back from entered to Held().
    class TurningAway
    {
    public:
        TurningAway(TFocusRule &rule, Control entered) : m_rule(rule)
        {
            m_rule.m_turningAway = entered;
        }
        ~TurningAway() { m_rule.m_turningAway = nullptr; }
        TurningAway(const TurningAway &) = delete;
        TurningAway &operator=(const TurningAway &) = delete;

    private:
        TFocusRule &m_rule;
    };

    // The move that was turned away, made the proper way once the platform is done with the
    // one it began. Returns false when it was abandoned, so that the platform can tell
    // assistive technology that field still holds the focus.
    bool MoveTurnedAway(Control field, Control target, TFocusCause cause);

    // The control that holds the focus as the rule let it in.
    Control Held() const { return m_held; }
    // The platform has moved its focus on its own where no judging applies (an inactive
    // window, the first focus): the control it holds now is the one that counts.
    void Settle() { m_held = m_platform.FocusedControl(); }
    // A control that is going away holds nothing any more.
    void Forget(Control control);

    bool IsExiting() const { return m_exiting != nullptr; }

private:
    Platform &m_platform;
    // The control whose exit event is running, and whether its handler set the focus.
    Control m_exiting = nullptr;
    bool m_focusSetDuringExit = false;
    // Set while the rule itself moves the focus, after the exit event allowed it.
    bool m_moving = false;
    Control m_turningAway = nullptr;
    Control m_held = nullptr;
};

} // namespace vcl
