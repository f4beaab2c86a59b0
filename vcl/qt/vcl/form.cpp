// A top-level form: its window and its controls; its input, hints and screen have rooms.
#include "vcl/form.h"

#include "vcl/accessiblefactory.h"
#include "vcl/announcer.h"
#include "vcl/formaccessible.h"
#include "vcl/native/label.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QFontMetrics>
#include <QWindow>

namespace vcl {

TNativeForm::TNativeForm(QWidget *parent) : QWidget(parent) {}

TNativeForm::~TNativeForm() = default;

TForm::TForm(TWinControl *parent) : TNativeForm(parent)
{
    InstallAccessibleInterface<TForm, TFormAccessible>();
}

TForm::~TForm() = default;

QWidget *TNativeForm::ControlOf(QWidget *widget) const
{
    while (widget && widget->parentWidget() != this)
        widget = widget->parentWidget();
    return widget;
}

void TForm::Announce(const String &Text)
{
    if (!m_announcer)
        m_announcer = new TAnnouncer(this);
    m_announcer->Announce(Text);
}

void TForm::SetClientSize(int Width, int Height)
{
    resize(Width, Height);
}

void TForm::SetDesignedPosition(int Left, int Top)
{
    m_designedPosition = QPoint(Left, Top);
}

void TForm::SetCaption(const String &Caption)
{
    setWindowTitle(Caption);
}

void TForm::SetFormFont(const String &Face, int Points)
{
    setFont(DesignedFont(Face, Points));
}

void TForm::SetTabOrder(std::initializer_list<TWinControl *> Controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : Controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void TForm::Loaded()
{
    if (m_designedPosition)
        move(*m_designedPosition);

    // The description is laid out for a form font 13 pixels high. The font that stands in for
    // the designed one rarely is, so positions, sizes and the controls' own fonts follow it.
    const int textHeight = QFontMetrics(font()).height();
    if (textHeight != DesignTextHeight)
        m_screen.ScaleControls(static_cast<double>(textHeight) / DesignTextHeight);

    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : children) {
        if (auto *label = qobject_cast<TNativeLabel *>(control))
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

void TNativeForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Presses, touches and pointer moves are looked at as the window receives them, before the
    // toolkit moves the focus to the pressed control.
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);

    if (!m_shown) {
        m_shown = true;
        m_screen.Shown();
        // No active control is set: the first control in tab order gets the focus.
        m_input.Shown();
    }
}

void TNativeForm::childEvent(QChildEvent *event)
{
    // A control that is going away holds the focus no more.
    if (event->removed())
        m_input.Forget(event->child());
    QWidget::childEvent(event);
}

bool TNativeForm::focusNextPrevChild(bool next)
{
    return m_input.TabMove([&] { return QWidget::focusNextPrevChild(next); });
}

bool TNativeForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle()) {
        // The mouse events the platform makes of a swallowed touch go nowhere either.
        if (m_input.SwallowsTouchMouse(event))
            return true;
        m_hints.WindowEvent(event);
        m_screen.WindowEvent(event);
        return m_input.FilterWindowInput(event);
    }
    if (auto *widget = qobject_cast<QWidget *>(watched)) {
        QWidget *control = ControlOf(widget);
        if (event->type() == QEvent::ToolTip)
            return control && !control->toolTip().isEmpty();
        return m_input.FilterControlEvent(widget, control, event);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vcl
