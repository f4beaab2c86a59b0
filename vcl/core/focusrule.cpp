// The decisions of the focus rule, shared by every platform under the layer.
#include "vcl/core/focusrule.h"

namespace vcl {

bool TFocusRule::ExitControl(Control leaving)
{
    // An exit event never runs inside itself: a focus call from the handler moves the focus
    // without a second one.
    if (!leaving || !m_platform.HasExit(leaving) || m_exiting)
        return true;

    m_exiting = leaving;
    m_focusSetDuringExit = false;
    const bool finished = m_platform.RunExit(leaving);
    m_exiting = nullptr;
    // A handler that set the focus itself, anywhere, or failed, leaves the focus where it is
    // now. The flag is set through FocusControl() while the handler runs.
    // cppcheck-suppress knownConditionTrueFalse
    return finished && !m_focusSetDuringExit;
}

bool TFocusRule::MoveTo(Control target, TFocusCause cause)
{
    return Move(target, [&] { m_platform.SetNativeFocus(target, cause); });
}

bool TFocusRule::FocusControl(Control control)
{
    if (m_exiting)
        m_focusSetDuringExit = true;
    return MoveTo(control, TFocusCause::Program);
}

bool TFocusRule::PrepareInput(Control control)
{
    // While an exit event runs, the focus stays where its handler leaves it.
    if (control && m_platform.FocusedControl() != control && !m_exiting)
        MoveTo(control, TFocusCause::Program);
    return control && m_platform.FocusedControl() == control;
}

bool TFocusRule::AllowPress(Control target)
{
    const Control leaving = m_platform.FocusedControl();
    if (!target || !leaving || target == leaving)
        return true;
    // The rule moves the focus itself; the platform then finds it where the press wants it.
    return MoveTo(target, TFocusCause::Mouse);
}

bool TFocusRule::ControlEntered(Control control)
{
    // The focus going back to the held control while another is turned away is no entry.
    if (m_turningAway)
        return false;
    const bool unasked = !m_moving && !m_exiting && m_held != control;
    if (unasked && m_held && m_platform.GuardsExit(m_held))
        return true;
    m_held = control;
    if (unasked) {
        // The focus is there already; this only does what entering at a request does.
        m_platform.SetNativeFocus(control, TFocusCause::Program);
    }
    return false;
}

bool TFocusRule::MoveTurnedAway(Control field, Control target, TFocusCause cause)
{
    if (m_platform.FocusedControl() != field)
        return true; // something else moved the focus meanwhile; nothing is left to make
    return MoveTo(target, cause);
}

void TFocusRule::Forget(Control control)
{
    if (m_held == control)
        m_held = nullptr;
}

} // namespace vcl
