// The state around the focus rule that a form keeps, the same on every platform.
#pragma once

#include "vcl/core/focusrule.h"

namespace vcl {

// One piece of native input that can move the focus, as a platform hands it to its form's core
// through TFormCore::Input(). What the answer means is said for each.
enum class TInput {
    // A press of any mouse button or a pen, or a touch (flag), aimed at control (nullptr: at
    // nothing that takes the focus), before the platform moves the focus. True: the press goes
    // nowhere, its move was refused, and the rest of it goes nowhere too.
    PressBegins,
    // What follows a press: a double click, a drag, its context menu, or a touch's moves (flag).
    // True: it goes nowhere.
    FollowsPress,
    // A mouse button is released; flag: another is still held. True: the release goes nowhere.
    PressReleased,
    // The pointer moved with no button held: whatever press there was is over, even when its
    // release went to a box's own loop.
    PointerFree,
    // Tab, or Shift+Tab (flag), to control: the next live control in the platform's order, or
    // nullptr where the platform's own move decides. True: the key is used up.
    Tab,
    // A button is clicked, by any input: the focus goes there first, as a press would take it,
    // then its click event runs. True: the event ran.
    Click,
    // The platform says control was entered, by a press (flag) or otherwise. True: the entry must
    // not be passed on; control was turned away, the focus is back where it was, and the move is
    // made the proper way later (the platform is asked through MoveLater()).
    Entered,
    // control loses the platform's focus. True: the loss must be hidden, since control is being
    // turned away and never had the focus.
    FocusLeaves,
    // Something acts on control as input would (an assistive press or edit, from this process or
    // another): the focus goes there first. True: control holds it then.
    Prepare,
    // The program gives control the focus. True: the move was made.
    Focus,
    // The move that was turned away, made once the platform is done with its own.
    LaterMove,
    // The form is shown: with no control holding the focus, the first in tab order gets it, as
    // the program gives it (a field's text is selected).
    Shown,
    // control goes away: it holds nothing and is entered by nothing any more.
    Gone,
};

// Everything a form decides about the keyboard focus, behind a small interface to its platform:
// the focus rule itself; the press whose move was refused, which goes nowhere until it ends;
// a control entered without being asked, which is turned away and entered later the proper
// way; which control guards its exit; the button's click and the field's exit, each run after
// the focus is settled; and the first focus when the form is shown.
//
// A platform's form hands it every native input that can move the focus, each as one call of
// Input(), and does what it answers. The contract of the exit event is the focus rule's.
class TFormCore : private TFocusRule::Platform
{
public:
    using Control = TFocusRule::Control;

    // What the core asks of its platform.
    class Platform
    {
    public:
        // The control of the form that holds the platform's keyboard focus, or nullptr.
        virtual Control FocusedControl() const = 0;
        // Whether the control has an exit event (a field).
        virtual bool HasExit(Control control) const = 0;
        // Whether the control can be used: enabled and visible.
        virtual bool IsLive(Control control) const = 0;
        // The first live control in tab order, or nullptr.
        virtual Control FirstInTabOrder() const = 0;
        // Commits what an input method holds pending in the field, then runs its exit event;
        // false when the handler raised an exception.
        virtual bool RunExit(Control field) = 0;
        // Runs the button's click event; false when it is no button.
        virtual bool RunClick(Control button) = 0;
        // Moves the platform's focus as judged; a field entered selects its whole text when
        // SelectsOnEntry(cause) says so.
        virtual void SetNativeFocus(Control control, TFocusCause cause) = 0;
        // Makes the move of Tab (or Shift+Tab) that the rule allowed, to target; a platform
        // that hands in no target makes its own. Returns whether the focus moved.
        virtual bool MoveByTab(Control target, bool backward)
        {
            if (!target)
                return false;
            SetNativeFocus(target, backward ? TFocusCause::Backtab : TFocusCause::Tab);
            return true;
        }
        // Puts the platform's focus straight back into control, which held it, without
        // selecting anything: a control entered unasked is being turned away.
        virtual void ReturnNativeFocus(Control control) = 0;
        // Asks the platform to hand in TInput::LaterMove once it is done with the native move
        // it is making now.
        virtual void MoveLater() = 0;
        // Tells assistive technology that control holds the focus.
        virtual void TellFocus(Control control) = 0;

    protected:
        ~Platform() = default;
    };

    // Whether what follows the last press of a mouse (mouse) and of a touch (touch) goes
    // nowhere, laid out for a platform that reads it without calling in.
    struct Swallowing
    {
        bool mouse = false;
        bool touch = false;
    };

    explicit TFormCore(Platform &platform) : m_platform(platform) {}
    TFormCore(const TFormCore &) = delete;
    TFormCore &operator=(const TFormCore &) = delete;

    // The one way in: a piece of input, the control it concerns, and its flag.
    bool Input(TInput input, Control control = nullptr, bool flag = false);

    // --- What the platform may read.
    // Whether acting on control as input would first runs an exit event, whose handler may
    // open a box: another control that has one holds the focus, and none is running. A
    // platform does such input from outside later, so that its sender is not kept waiting.
    bool InputRunsExit(Control control) const;
    // Whether a field entered so selects its whole text: by the keyboard or at a program's
    // request it does, by a mouse press or a touch it does not (the press places the caret).
    static bool SelectsOnEntry(TFocusCause cause) { return TFocusRule::SelectsOnEntry(cause); }
    // The control that holds the focus as the rule let it in.
    Control Held() const { return m_rule.Held(); }
    const Swallowing &Swallows() const { return m_swallowing; }

private:
    Control FocusedControl() const override { return m_platform.FocusedControl(); }
    bool HasExit(Control control) const override { return m_platform.HasExit(control); }
    bool GuardsExit(Control control) const override;
    bool RunExit(Control field) override { return m_platform.RunExit(field); }
    void SetNativeFocus(Control control, TFocusCause cause) override
    {
        m_platform.SetNativeFocus(control, cause);
    }

    bool pressBegins(Control target, bool touch);
    bool pressReleased(bool buttonsHeld);
    bool tab(Control target, bool backward);
    bool click(Control button);
    bool controlEntered(Control control, TFocusCause cause);
    void makeTurnedAwayMove();
    void shown();
    void forget(Control control);

    Platform &m_platform;
    TFocusRule m_rule{*this};
    Swallowing m_swallowing;
    // A move that was turned away, to be made later.
    Control m_turnedAwayField = nullptr;
    Control m_turnedAwayTarget = nullptr;
    TFocusCause m_turnedAwayCause = TFocusCause::Program;
};

} // namespace vcl
