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

bool TFormCore::Input(TInput input, Control control, bool flag)
{
    switch (input) {
    case TInput::PressBegins:
        return pressBegins(control, flag);
    case TInput::FollowsPress:
        return flag ? m_swallowing.touch : m_swallowing.mouse;
    case TInput::PressReleased:
        return pressReleased(flag);
    case TInput::PointerFree:
        m_swallowing.mouse = false;
        return false;
    case TInput::Tab:
        return tab(control, flag);
    case TInput::Click:
        return click(control);
    case TInput::Entered:
        return controlEntered(control, flag ? TFocusCause::Mouse : TFocusCause::Program);
    case TInput::FocusLeaves:
        return m_rule.HidesFocusOut(control);
    case TInput::Prepare:
        return m_rule.PrepareInput(control);
    case TInput::Focus:
        return m_rule.FocusControl(control);
    case TInput::LaterMove:
        makeTurnedAwayMove();
        return true;
    case TInput::Shown:
        shown();
        return true;
    case TInput::Gone:
        forget(control);
        return true;
    }
    return false;
}

bool TFormCore::pressBegins(Control target, bool touch)
{
    // A refused move takes the whole press with it.
    const bool swallow = !m_rule.AllowPress(target);
    (touch ? m_swallowing.touch : m_swallowing.mouse) = swallow;
    return swallow;
}

bool TFormCore::pressReleased(bool buttonsHeld)
{
    const bool swallow = m_swallowing.mouse;
    if (!buttonsHeld)
        m_swallowing.mouse = false;
    return swallow;
}

bool TFormCore::tab(Control target, bool backward)
{
    // In an inactive window a platform may move the focus without telling the controls; the
    // rule takes the control it lands on as holding the focus all the same.
    bool moved = false;
    if (!m_rule.Move(target, [&] { moved = m_platform.MoveByTab(target, backward); }))
        return true; // the move was abandoned, and the key with it
    return moved;
}

bool TFormCore::click(Control button)
{
    // A click that did not come through the focus (an assistive technology's, the program's)
    // takes it first, as a press would: a refused move presses nothing.
    if (!button || !m_rule.PrepareInput(button))
        return false;
    return m_platform.RunClick(button);
}

bool TFormCore::controlEntered(Control control, TFocusCause cause)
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

void TFormCore::makeTurnedAwayMove()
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

void TFormCore::shown()
{
    if (m_platform.FocusedControl())
        return;
    if (const Control first = m_platform.FirstInTabOrder())
        m_rule.FocusControl(first);
}

void TFormCore::forget(Control control)
{
    m_rule.Forget(control);
    if (m_turnedAwayField == control || m_turnedAwayTarget == control)
        m_turnedAwayField = m_turnedAwayTarget = nullptr;
}

} // namespace vcl
