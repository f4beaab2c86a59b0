// A top-level form: it owns the rules for focus moves, exit events, hints and scaling.
#include "vcl/form.h"

#include "vcl/application.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/screen.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QChildEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputDevice>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QTouchEvent>
#include <QWindow>

#include <cmath>
#include <utility>

namespace vcl {

namespace {

// The control of this form that a widget belongs to (a rich edit's viewport belongs to it).
QWidget *controlOf(QWidget *widget, const QWidget *form)
{
    while (widget && widget->parentWidget() != form)
        widget = widget->parentWidget();
    return widget;
}

int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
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

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(HintPause);
    connect(&m_hintTimer, &QTimer::timeout, this, &TForm::showHint);
    m_frameCheckTimer.setSingleShot(true);
    m_frameCheckTimer.setInterval(50);
    connect(&m_frameCheckTimer, &QTimer::timeout, this, &TForm::placeByFrame);
    m_turnedAwayTimer.setSingleShot(true);
    m_turnedAwayTimer.setInterval(0);
    connect(&m_turnedAwayTimer, &QTimer::timeout, this, [this] { m_core.MakeTurnedAwayMove(); });
    m_inputEchoTimer.setSingleShot(true);
    m_inputEchoTimer.setInterval(InputEchoWindow);
    connect(&m_inputEchoTimer, &QTimer::timeout, this, [this] { m_inputEcho.clear(); });
}

TForm::~TForm() = default;

void TForm::Loaded()
{
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());

    // The description is laid out for a form font 13 pixels high. The font that stands in for
    // the designed one rarely is, so positions, sizes and the controls' own fonts follow it.
    const int textHeight = QFontMetrics(font()).height();
    if (textHeight != DesignTextHeight)
        scaleControls(static_cast<double>(textHeight) / DesignTextHeight);

    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : children) {
        if (auto *label = qobject_cast<TLabel *>(control))
            label->adjustSize();
        // Every control's focus events pass the form, which turns away a control entered
        // without the exit event of the one that held the focus.
        control->installEventFilter(this);
        // The form shows hints itself, with its own delays; the toolkit's own tooltip for a
        // scroll area's viewport is suppressed as well as the control's.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(control);
            area && !control->toolTip().isEmpty())
            area->viewport()->installEventFilter(this);
    }
}

void TForm::scaleControls(double factor)
{
    m_scale = factor;
    // Point sizes already follow the screen's pixels per inch, which the form font's height
    // includes; what is left to scale them by is the font's own difference.
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : DesignPixelsPerInch;
    const double pointFactor = factor * DesignPixelsPerInch / dpi;
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : children) {
        const QRect g = control->geometry();
        control->setGeometry(scaled(g.x(), factor), scaled(g.y(), factor),
                             scaled(g.width(), factor), scaled(g.height(), factor));
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont f = control->font();
            if (f.pixelSize() > 0)
                f.setPixelSize(scaled(f.pixelSize(), factor));
            else
                f.setPointSizeF(f.pointSizeF() * pointFactor);
            control->setFont(f);
        }
    }
    const QSize client = size();
    resize(scaled(client.width(), factor), scaled(client.height(), factor));
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Presses, touches and pointer moves are looked at as the window receives them, before the
    // toolkit moves the focus to the pressed control.
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);

    if (!m_shown) {
        m_shown = true;
        keepOnScreen();
        // No active control is set: the first control in tab order gets the focus.
        m_core.Shown();
    }
}

void TForm::keepOnScreen()
{
    // The designed position is the frame's. Until the window manager has framed the window its
    // frame is not known, and the one the description's outer size was designed with stands in
    // for it; once it is known, the window is placed again by the real one.
    const QWindow *window = windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    const bool framed = !frame.isNull();
    if (!m_designedPosition)
        m_designedPosition = pos();
    const QRect outer(*m_designedPosition, size().grownBy(framed ? frame : DesignFrame));
    const QScreen *onScreen = QGuiApplication::screenAt(outer.topLeft());
    if (!onScreen)
        onScreen = screen();
    if (!onScreen)
        return;
    const QPoint fitted = KeepOnScreen(outer, onScreen->availableGeometry());
    if (!framed) {
        if (pos() != fitted)
            move(fitted);
        return;
    }
    // Placed by the client area, which means the same to every window system once the frame
    // is known.
    const QPoint client = fitted + QPoint(frame.left(), frame.top());
    if (geometry().topLeft() != client)
        setGeometry(QRect(client, size()));
}

void TForm::placeByFrame()
{
    // The window manager frames the window around the time it first shows it; until it has,
    // the frame is looked for again a little later, for a second at the most.
    if (windowHandle() && !windowHandle()->frameMargins().isNull()) {
        m_frameChecks = FrameCheckLimit;
        keepOnScreen();
    } else if (++m_frameChecks < FrameCheckLimit) {
        m_frameCheckTimer.start();
    }
}

QWidget *TForm::widgetOf(Control control)
{
    return static_cast<QWidget *>(const_cast<void *>(control));
}

TFormCore::Control TForm::FocusedControl() const
{
    return controlOf(focusWidget(), this);
}

bool TForm::HasExit(Control control) const
{
    return qobject_cast<const TEdit *>(widgetOf(control)) != nullptr;
}

bool TForm::IsLive(Control control) const
{
    const QWidget *widget = widgetOf(control);
    return widget->isEnabled() && widget->isVisible();
}

TFormCore::Control TForm::FirstInTabOrder() const
{
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this))
            return w;
    }
    return nullptr;
}

bool TForm::RunExit(Control field)
{
    auto *edit = static_cast<TEdit *>(widgetOf(field));
    // What an input method still holds pending was typed into this field: the check sees it,
    // and it can follow the focus nowhere else.
    edit->CommitPendingInput();
    return CallHandler([edit] { edit->DoExit(); });
}

void TForm::SetNativeFocus(Control control, TFocusCause cause)
{
    QWidget *target = widgetOf(control);
    target->setFocus(cause == TFocusCause::Mouse ? Qt::MouseFocusReason : Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<TEdit *>(target); edit && TFocusRule::SelectsOnEntry(cause))
        edit->selectAll();
}

void TForm::ReturnNativeFocus(Control control)
{
    widgetOf(control)->setFocus(Qt::OtherFocusReason);
}

void TForm::MoveLater()
{
    m_turnedAwayTimer.start();
}

void TForm::TellFocus(Control control)
{
    QAccessibleEvent focused(widgetOf(control), QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

void TForm::childEvent(QChildEvent *event)
{
    // A control that is going away holds the focus no more.
    if (event->removed())
        m_core.Forget(event->child());
    QWidget::childEvent(event);
}

bool TForm::FocusControl(QWidget *Control)
{
    return m_core.FocusControl(controlOf(Control, this));
}

bool TForm::PrepareInput(QWidget *Control)
{
    return m_core.PrepareInput(controlOf(Control, this));
}

void TForm::ExpectInputEcho(const QString &text)
{
    m_inputEcho = text;
    m_inputEchoTimer.start();
}

bool TForm::isInputEcho(QEvent *event)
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

bool TForm::focusNextPrevChild(bool next)
{
    // In an inactive window the toolkit moves the focus without telling the controls; the rule
    // takes the control it lands on as holding the focus all the same.
    bool moved = false;
    if (!m_core.Rule().Move(nullptr, [&] { moved = QWidget::focusNextPrevChild(next); }))
        return true; // the key is used up: the move was abandoned
    return moved;
}

QWidget *TForm::focusTargetAt(QPoint pos) const
{
    // The widget a press would focus: the pressed one or its nearest ancestor that takes the
    // focus by click, as the toolkit chooses it.
    for (QWidget *w = childAt(pos); w && w != this; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            while (w->focusProxy())
                w = w->focusProxy();
            return w;
        }
    }
    return nullptr;
}

TFormCore::Control TForm::pressTargetAt(QPoint pos) const
{
    return controlOf(focusTargetAt(pos), this);
}

bool TForm::filterWindowInput(QEvent *event)
{
    // The mouse events the platform makes of a swallowed touch go nowhere either.
    if (m_core.Swallows(TPointer::Touch) && isMouseEvent(event) &&
        fromTouch(static_cast<QMouseEvent *>(event)))
        return true;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        hideHint();
        return m_core.PressBegins(
            pressTargetAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
    case QEvent::MouseButtonDblClick:
        // Follows the second press of a double click, which was judged as a press already.
        return m_core.Swallows();
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton) {
            m_core.PointerFree();
            trackHint(mouse->position().toPoint(), mouse->globalPosition().toPoint());
        }
        // A swallowed press selects nothing by dragging on.
        return m_core.Swallows();
    }
    case QEvent::Enter: {
        // A pointer that jumps into the window may bring no move at all, just its position.
        const auto *enter = static_cast<QEnterEvent *>(event);
        trackHint(enter->position().toPoint(), enter->globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseButtonRelease:
        return m_core.PressReleased(static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton);
    case QEvent::ContextMenu:
        // The menu that a swallowed right press would open.
        return m_core.Swallows();
    case QEvent::TouchBegin: {
        hideHint();
        const auto *touch = static_cast<QTouchEvent *>(event);
        return !touch->points().isEmpty() &&
               m_core.PressBegins(pressTargetAt(touch->points().front().position().toPoint()),
                                  TPointer::Touch);
    }
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return m_core.Swallows(TPointer::Touch);
    case QEvent::Expose:
        // Placed once more as soon as the window manager has framed the window.
        if (m_frameChecks == 0 && !m_frameCheckTimer.isActive())
            placeByFrame();
        return false;
    case QEvent::KeyPress:
    case QEvent::Leave:
        hideHint();
        return false;
    default:
        return false;
    }
}

bool TForm::filterControlFocus(QWidget *control, QEvent *event)
{
    if (m_core.IsTurningAway()) {
        // The control being turned away never had the focus, so it does not lose it either.
        return event->type() == QEvent::FocusOut && m_core.HidesFocusOut(control);
    }
    if (event->type() != QEvent::FocusIn)
        return false;
    // A control entered unasked is turned away and entered later, for the same reason.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    return m_core.ControlEntered(control, reason == Qt::MouseFocusReason ? TFocusCause::Mouse
                                                                         : TFocusCause::Program);
}

void TForm::trackHint(QPoint pos, QPoint globalPos)
{
    QWidget *control = controlOf(childAt(pos), this);
    if (control && control->toolTip().isEmpty())
        control = nullptr;
    if (control != m_hintControl) {
        hideHint();
        m_hintControl = control;
    }
    if (!control || m_hintShown)
        return;
    // Every move restarts the wait: a hint comes once the mouse rests, where it rests.
    m_hintPos = globalPos;
    m_hintTimer.start();
}

void TForm::hideHint()
{
    m_hintTimer.stop();
    if (m_hintShown)
        QToolTip::hideText();
    m_hintShown = false;
    m_hintControl = nullptr;
}

void TForm::showHint()
{
    if (!m_hintControl || !m_hintControl->isVisible() || !isActiveWindow())
        return;
    // The position comes from the pointer's own events: on Wayland the toolkit learns the
    // global cursor position only from presses.
    QToolTip::showText(m_hintPos, m_hintControl->toolTip(), m_hintControl, QRect(), HintHidePause);
    m_hintShown = true;
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle())
        return filterWindowInput(event);
    if (auto *widget = qobject_cast<QWidget *>(watched)) {
        QWidget *control = controlOf(widget, this);
        if (event->type() == QEvent::ToolTip)
            return control && !control->toolTip().isEmpty();
        if (control && isInputEcho(event))
            return true;
        if (widget == control)
            return filterControlFocus(control, event);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vcl
