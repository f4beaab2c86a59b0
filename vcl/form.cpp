// A top-level form: it owns the rules for focus moves, exit events, hints and scaling.
#include "vcl/form.h"

#include "vcl/application.h"
#include "vcl/edit.h"
#include "vcl/label.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QToolTip>
#include <QWindow>

#include <cmath>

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

} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(HintPause);
    connect(&m_hintTimer, &QTimer::timeout, this, &TForm::showHint);
}

TForm::~TForm() = default;

void TForm::FocusSetByProgram()
{
    if (m_exiting)
        m_focusSetDuringExit = true;
}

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
        if (control->toolTip().isEmpty())
            continue;
        // The form shows hints itself, with its own delays; the toolkit's own tooltip for the
        // control (or for a scroll area's viewport) is suppressed.
        control->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
            area->viewport()->installEventFilter(this);
    }
}

void TForm::scaleControls(double factor)
{
    m_scale = factor;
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
                f.setPointSizeF(f.pointSizeF() * factor);
            control->setFont(f);
        }
    }
    const QSize client = size();
    resize(scaled(client.width(), factor), scaled(client.height(), factor));
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Mouse presses are looked at as the window receives them, before the toolkit moves the
    // focus to the pressed control.
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);

    if (!m_shown) {
        m_shown = true;
        // No active control is set: the first control in tab order gets the focus, entered as
        // if by the program, so an edit field starts with its text selected.
        if (!focusWidget()) {
            for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
                    if (auto *edit = qobject_cast<TEdit *>(w))
                        edit->SetFocus();
                    else
                        w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
    }
}

bool TForm::exitControl(QWidget *leaving)
{
    auto *edit = qobject_cast<TEdit *>(leaving);
    if (!edit || m_exiting)
        return true;

    m_exiting = edit;
    m_focusSetDuringExit = false;
    const bool finished = CallHandler([edit] { edit->DoExit(); });
    m_exiting = nullptr;
    // A handler that set the focus itself, or failed, keeps the focus where it is now. The flag
    // is set through FocusSetByProgram() while the handler runs.
    // cppcheck-suppress knownConditionTrueFalse
    return finished && !m_focusSetDuringExit;
}

bool TForm::focusNextPrevChild(bool next)
{
    if (!exitControl(controlOf(focusWidget(), this)))
        return true; // the key is used up: the move was abandoned
    return QWidget::focusNextPrevChild(next);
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

bool TForm::filterWindowMouse(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        m_swallowRelease = false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QWidget *target = focusTargetAt(mouse->position().toPoint());
        QWidget *leaving = controlOf(focusWidget(), this);
        if (!target || !leaving || controlOf(target, this) == leaving)
            return false;
        if (exitControl(leaving))
            return false;
        // Abandoned: the press, and the release that belongs to it, do nothing.
        m_swallowRelease = true;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TForm::filterHint(QWidget *control, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        return true;
    case QEvent::Enter:
        if (control != m_hintControl) {
            m_hintControl = control;
            m_hintTimer.start();
        }
        return false;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        m_hintTimer.stop();
        m_hintControl = nullptr;
        QToolTip::hideText();
        return false;
    default:
        return false;
    }
}

void TForm::showHint()
{
    if (m_hintControl && m_hintControl->isVisible() && isActiveWindow())
        QToolTip::showText(QCursor::pos(), m_hintControl->toolTip(), m_hintControl, QRect(),
                           HintHidePause);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle())
        return filterWindowMouse(event);
    if (auto *widget = qobject_cast<QWidget *>(watched)) {
        QWidget *control = controlOf(widget, this);
        if (control && !control->toolTip().isEmpty()) {
            // A viewport only has its tooltip suppressed; entering and leaving count on the
            // control itself.
            if (widget != control)
                return event->type() == QEvent::ToolTip;
            return filterHint(control, event);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vcl
