// The state around the focus rule that a form keeps, the same on every platform.
#include "vcl/core/formcore.h"

#include <utility>

namespace vcl {

bool TFormCore::GuardsExit(Control control) const
{
    // A field that can still be left the proper way guards its exit: a control entered unasked
    // while it holds the focus is turned away.
    return m_platform.HasExit(control) && m_platform.IsLive(control);
}

bool TFormCore::InputRunsExit(Control control) const
{
    const Control focused = m_platform.FocusedControl();
    return control && focused && focused != control && !m_rule.IsExiting() &&
           m_platform.HasExit(focused);
}

bool TFormCore::PressBegins(Control target, TPointer pointer)
{
    // A refused move takes the whole press with it.
    const bool swallow = !m_rule.AllowPress(target);
    (pointer == TPointer::Touch ? m_swallowTouch : m_swallowMouse) = swallow;
    return swallow;
}

bool TFormCore::Swallows(TPointer pointer) const
{
    return pointer == TPointer::Touch ? m_swallowTouch : m_swallowMouse;
}

bool TFormCore::PressReleased(bool buttonsHeld)
{
    const bool swallow = m_swallowMouse;
    if (!buttonsHeld)
        m_swallowMouse = false;
    return swallow;
}

bool TFormCore::ControlEntered(Control control, TFocusCause cause)
{
    if (!m_rule.ControlEntered(control))
        return false;
    // The focus goes straight back; the entered control sees neither its entry nor its exit.
    const Control field = m_rule.Held();
    {
        const TFocusRule::TurningAway turning(m_rule, control);
        m_platform.ReturnNativeFocus(field);
    }
    // Then the move is made as the form makes every move, once the platform has finished with
    // the one it began.
    m_turnedAwayField = field;
    m_turnedAwayTarget = control;
    m_turnedAwayCause = cause == TFocusCause::Mouse ? TFocusCause::Mouse : TFocusCause::Program;
    m_platform.MoveLater();
    return true;
}

void TFormCore::MakeTurnedAwayMove()
{
    const Control field = std::exchange(m_turnedAwayField, nullptr);
    const Control target = std::exchange(m_turnedAwayTarget, nullptr);
    if (!field || !target)
        return;
    if (m_rule.MoveTurnedAway(field, target, m_turnedAwayCause))
        return;
    // Assistive technology was told of the turned-away control last: it learns where the focus
    // is now.
    if (const Control now = m_platform.FocusedControl())
        m_platform.TellFocus(now);
}

void TFormCore::Shown()
{
    if (m_platform.FocusedControl())
        return;
    if (const Control first = m_platform.FirstInTabOrder())
        m_rule.FocusControl(first);
}

void TFormCore::Forget(Control control)
{
    m_rule.Forget(control);
    if (m_turnedAwayField == control || m_turnedAwayTarget == control)
        m_turnedAwayField = m_turnedAwayTarget = nullptr;
}

} // namespace vcl
