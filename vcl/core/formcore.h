// The state around the focus rule that a form keeps, the same on every platform.
#pragma once

#include "vcl/core/focusrule.h"

namespace vcl {

// What kind of pointer a press comes from: a mouse (a pen acts as one), or a touch, whose
// events the platform may also turn into mouse events of its own.
enum class TPointer { Mouse, Touch };

// Everything a form decides about the keyboard focus, behind a small interface to its platform:
// the focus rule itself; the press whose move was refused, which goes nowhere until it ends;
// a control entered without being asked, which is turned away and entered later the proper
// way; which control guards its exit; and the first focus when the form is shown.
//
// A platform's form feeds it every native input that can move the focus, through the calls
// below, and does what they answer. The contract of the exit event is the focus rule's.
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
        // Moves the platform's focus as judged; a field entered selects its whole text when
        // TFocusRule::SelectsOnEntry(cause) says so.
        virtual void SetNativeFocus(Control control, TFocusCause cause) = 0;
        // Puts the platform's focus straight back into control, which held it, without
        // selecting anything: a control entered unasked is being turned away.
        virtual void ReturnNativeFocus(Control control) = 0;
        // Asks the platform to call TFormCore::MakeTurnedAwayMove() once it is done with the
        // native move it is making now.
        virtual void MoveLater() = 0;
        // Tells assistive technology that control holds the focus.
        virtual void TellFocus(Control control) = 0;

    protected:
        ~Platform() = default;
    };

    explicit TFormCore(Platform &platform) : m_platform(platform) {}
    TFormCore(const TFormCore &) = delete;
    TFormCore &operator=(const TFormCore &) = delete;

    TFocusRule &Rule() { return m_rule; }
    const TFocusRule &Rule() const { return m_rule; }

    // --- Moves that the form is asked for.
    // The program gives control the focus; the rule's FocusControl.
    bool FocusControl(Control control) { return m_rule.FocusControl(control); }
    // Something acts on control as input would (an assistive press or edit, from this process
    // or another): the focus goes there first. Returns whether control then holds it.
    bool PrepareInput(Control control) { return m_rule.PrepareInput(control); }
    // Whether acting on control as input would first runs an exit event, whose handler may
    // open a box: another control that has one holds the focus, and none is running. A
    // platform does such input from outside later, so that its sender is not kept waiting.
    bool InputRunsExit(Control control) const;

    // --- Presses.
    // A press of any mouse button, a pen, or a touch, aimed at target (nullptr: at nothing that
    // takes the focus), before the platform moves the focus. Returns true when the press goes
    // nowhere: its move was refused, and the rest of it goes nowhere too.
    bool PressBegins(Control target, TPointer pointer = TPointer::Mouse);
    // Whether what follows a press (a double click, a drag, its context menu, a touch's moves)
    // goes nowhere.
    bool Swallows(TPointer pointer = TPointer::Mouse) const;
    // A button is released; buttonsHeld tells whether any is still down. Returns whether the
    // release goes nowhere.
    bool PressReleased(bool buttonsHeld);
    // The pointer moved with no button held: whatever press there was is over, even when its
    // release went to a box's own loop.
    void PointerFree() { m_swallowMouse = false; }

    // --- Entries the platform sees.
    // The platform says control was entered. Returns true when the entry must not be passed on:
    // the control was turned away, the focus is back where it was, and the move is made the
    // proper way later (the platform is asked through MoveLater()).
    bool ControlEntered(Control control, TFocusCause cause);
    // Whether control's loss of the focus must be hidden: it is being turned away and never had
    // the focus.
    bool HidesFocusOut(Control control) const { return m_rule.HidesFocusOut(control); }
    bool IsTurningAway() const { return m_rule.IsTurningAway(); }
    // The move that was turned away, made once the platform is done with its own.
    void MakeTurnedAwayMove();

    // --- The form's life.
    // The form is shown: with no control holding the focus, the first in tab order gets it, as
    // the program gives it (a field's text is selected).
    void Shown();
    // The platform's focus moved where no judging applies (an inactive window): the control it
    // holds now is the one that counts.
    void Settle() { m_rule.Settle(); }
    // A control that is going away holds nothing and is entered by nothing any more.
    void Forget(Control control);
    // The control that holds the focus as the rule let it in.
    Control Held() const { return m_rule.Held(); }

private:
    Control FocusedControl() const override { return m_platform.FocusedControl(); }
    bool HasExit(Control control) const override { return m_platform.HasExit(control); }
    bool GuardsExit(Control control) const override;
    bool RunExit(Control field) override { return m_platform.RunExit(field); }
    void SetNativeFocus(Control control, TFocusCause cause) override
    {
        m_platform.SetNativeFocus(control, cause);
    }

    Platform &m_platform;
    TFocusRule m_rule{*this};
    bool m_swallowMouse = false;
    bool m_swallowTouch = false;
    // A move that was turned away, to be made later.
    Control m_turnedAwayField = nullptr;
    Control m_turnedAwayTarget = nullptr;
    TFocusCause m_turnedAwayCause = TFocusCause::Program;
};

} // namespace vcl
