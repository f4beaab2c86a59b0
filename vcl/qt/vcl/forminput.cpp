// A form's input: the toolkit's events that can move the focus, turned into the core's calls.
#include "vcl/forminput.h"

#include "vcl/application.h"
#include "vcl/edit.h"
#include "vcl/form.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QInputDevice>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QTouchEvent>

namespace vcl {

namespace {

QWidget *widgetOf(TFormCore::Control control)
{
    return static_cast<QWidget *>(const_cast<void *>(control));
}

bool isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

bool fromTouch(const QMouseEvent *mouse)
{
    const QPointingDevice *device = mouse->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

TFormInput::TFormInput(TNativeForm &form) : m_form(form)
{
    m_turnedAwayTimer.setSingleShot(true);
    m_turnedAwayTimer.setInterval(0);
    QObject::connect(&m_turnedAwayTimer, &QTimer::timeout, &m_turnedAwayTimer,
                     [this] { m_core.Input(TInput::LaterMove); });
    m_inputEchoTimer.setSingleShot(true);
    m_inputEchoTimer.setInterval(TNativeForm::InputEchoWindow);
    QObject::connect(&m_inputEchoTimer, &QTimer::timeout, &m_inputEchoTimer,
                     [this] { m_inputEcho.clear(); });
}

bool TFormInput::FocusControl(QWidget *Control)
{
    return Input(TInput::Focus, m_form.ControlOf(Control));
}

bool TFormInput::PrepareInput(QWidget *Control)
{
    return Input(TInput::Prepare, m_form.ControlOf(Control));
}

void TFormInput::ExpectInputEcho(const QString &text)
{
    m_inputEcho = text;
    m_inputEchoTimer.start();
}

bool TFormInput::SwallowsTouchMouse(const QEvent *event) const
{
    return m_core.Swallows().touch && isMouseEvent(event) &&
           fromTouch(static_cast<const QMouseEvent *>(event));
}

bool TFormInput::FilterWindowInput(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return m_core.Input(TInput::PressBegins,
                            pressTargetAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
    case QEvent::MouseButtonDblClick:
        // Follows the second press of a double click, which was judged as a press already.
        return m_core.Input(TInput::FollowsPress);
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
            m_core.Input(TInput::PointerFree);
        // A swallowed press selects nothing by dragging on.
        return m_core.Input(TInput::FollowsPress);
    case QEvent::MouseButtonRelease:
        return m_core.Input(TInput::PressReleased, nullptr,
                            static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton);
    case QEvent::ContextMenu:
        // The menu that a swallowed right press would open.
        return m_core.Input(TInput::FollowsPress);
    case QEvent::TouchBegin: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        return !touch->points().isEmpty() &&
               m_core.Input(TInput::PressBegins,
                            pressTargetAt(touch->points().front().position().toPoint()),
                            /*flag=*/true); // a touch
    }
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return m_core.Input(TInput::FollowsPress, nullptr, /*flag=*/true); // a touch
    default:
        return false;
    }
}

bool TFormInput::FilterControlEvent(QWidget *widget, QWidget *control, QEvent *event)
{
    if (control && isInputEcho(event))
        return true;
    return widget == control && filterControlFocus(control, event);
}

bool TFormInput::TabMove(const std::function<bool()> &toolkitMove)
{
    // The toolkit knows its own order: the core runs the exit event, then the toolkit moves.
    m_tabMove = &toolkitMove;
    const bool used = m_core.Input(TInput::Tab);
    m_tabMove = nullptr;
    return used;
}

bool TFormInput::MoveByTab(Control /*target*/, bool /*backward*/)
{
    return m_tabMove && (*m_tabMove)();
}

TFormCore::Control TFormInput::pressTargetAt(QPoint pos) const
{
    // The widget a press would focus: the pressed one or its nearest ancestor that takes the
    // focus by click, as the toolkit chooses it.
    for (QWidget *w = m_form.childAt(pos); w && w != &m_form; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            while (w->focusProxy())
                w = w->focusProxy();
            return m_form.ControlOf(w);
        }
    }
    return nullptr;
}

bool TFormInput::filterControlFocus(QWidget *control, QEvent *event)
{
    // The control being turned away never had the focus, so it does not lose it either.
    if (event->type() == QEvent::FocusOut)
        return m_core.Input(TInput::FocusLeaves, control);
    if (event->type() != QEvent::FocusIn)
        return false;
    // A control entered unasked is turned away and entered later, for the same reason.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    return m_core.Input(TInput::Entered, control, reason == Qt::MouseFocusReason);
}

bool TFormInput::isInputEcho(QEvent *event)
{
    if (event->type() != QEvent::InputMethod || m_inputEcho.isEmpty())
        return false;
    const auto *input = static_cast<QInputMethodEvent *>(event);
    const bool noPreedit = input->preeditString().isEmpty() && input->replacementLength() == 0;
    // Clearing the preedit comes before the echo and says nothing yet.
    if (noPreedit && input->commitString().isEmpty())
        return false;
    const bool echo = noPreedit && input->commitString() == m_inputEcho;
    // Whatever else the input method sends, it has moved on: one echo at the most.
    m_inputEcho.clear();
    m_inputEchoTimer.stop();
    return echo;
}

TFormCore::Control TFormInput::FocusedControl() const
{
    return m_form.ControlOf(m_form.focusWidget());
}

bool TFormInput::IsLive(Control control) const
{
    const QWidget *widget = widgetOf(control);
    return widget->isEnabled() && widget->isVisible();
}

TFormCore::Control TFormInput::FirstInTabOrder() const
{
    for (QWidget *w = m_form.nextInFocusChain(); w != &m_form; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&m_form))
            return w;
    }
    return nullptr;
}

void TFormInput::SetNativeFocus(Control control, TFocusCause cause)
{
    QWidget *target = widgetOf(control);
    target->setFocus(cause == TFocusCause::Mouse ? Qt::MouseFocusReason : Qt::OtherFocusReason);
    if (auto *edit = dynamic_cast<TEdit *>(target); edit && TFormCore::SelectsOnEntry(cause))
        edit->selectAll();
}

void TFormInput::ReturnNativeFocus(Control control)
{
    widgetOf(control)->setFocus(Qt::OtherFocusReason);
}

void TFormInput::MoveLater()
{
    m_turnedAwayTimer.start();
}

void TFormInput::TellFocus(Control control)
{
    QAccessibleEvent focused(widgetOf(control), QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

} // namespace vcl
