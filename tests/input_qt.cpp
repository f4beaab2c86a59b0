// The input driver on Qt.
#include "input_qt.h"

#include "support.h"

#include "vcl/button.h"
#include "vcl/edit.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <vector>

namespace {

// A column takes presses in its viewport.
QWidget *pressed(QWidget *target)
{
    if (auto *column = qobject_cast<QTextEdit *>(target))
        return column->viewport();
    return target;
}

// Where the pointer lands in a control: in a field right of its text, so that the caret goes
// to the end; in a column right of its first line, which is right-aligned.
QPoint spot(const QWidget *target)
{
    if (dynamic_cast<const vcl::TEdit *>(target))
        return {target->width() - 6, target->height() / 2};
    if (target->parentWidget() && qobject_cast<const QTextEdit *>(target->parentWidget()))
        return {target->width() - 6, 6};
    return target->rect().center();
}

// An assistive press is drawn as a click for 100 ms before it clicks. Nothing else happens in
// between here, so the driver lets that timer expire at once instead of waiting for it.
void finishAnimatedClick(QObject *button)
{
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(button);
    for (const auto &timer : timers) {
        QTimerEvent expired(timer.timerId);
        QCoreApplication::sendEvent(button, &expired);
    }
}

} // namespace

QWidget *QtInput::focused() const
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : &m_window;
}

// Actions lie seconds apart for a person; a pointer that moves away between them keeps two
// clicks of two actions from making a double click. The controls' triple-click timers run in
// real time; they have long run out for a person.
void QtInput::pointerAway()
{
    QTest::mouseMove(&m_window, QPoint(m_window.width() - 2, m_window.height() - 2));
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    for (QObject *object : m_window.findChildren<QObject *>()) {
        for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(object)) {
            if (timer.interval == interval) {
                QTimerEvent expired(timer.timerId);
                QCoreApplication::sendEvent(object, &expired);
            }
        }
    }
}

// Plays mouse events through the window as the window system delivers them: a double click is
// a press, a release, a press and a release in quick succession. A box that a press opens is
// modal at once, so the events after that press arrive while it is open.
void QtInput::gesture(QWidget *target, int button, int clicks)
{
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    QWindow *window = m_window.windowHandle();
    const QPointF local = target->mapTo(&m_window, spot(target));
    const QPointF global = window->mapToGlobal(local);
    std::vector<QEvent::Type> steps;
    for (int i = 0; i < clicks; ++i)
        steps.insert(steps.end(), {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    std::size_t next = 0;
    const auto send = [&] {
        const QEvent::Type type = steps[next++];
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(mouseButton) : Qt::NoButton;
        qt_handleMouseEvent(window, local, global, held, mouseButton, type, {},
                            ++QTest::lastMouseTimestamp);
    };
    if (whileBoxOpen) {
        // Cleared below, before the steps it plays go.
        // cppcheck-suppress danglingLifetime
        *whileBoxOpen = [&] {
            while (next < steps.size())
                send();
        };
    }
    while (next < steps.size())
        send();
    if (whileBoxOpen)
        *whileBoxOpen = nullptr;
    // Seconds pass before the next action: no click of it makes a double click with these.
    QTest::lastMouseTimestamp += 10 * QTest::mouseDoubleClickInterval;
}

void QtInput::Press(vcl::TWinControl *target, driver::Pointer pointer, int clicks)
{
    if (!target)
        return;
    QWidget *at = pressed(target);
    pointerAway();
    if (pointer == driver::Pointer::Touch) {
        static QPointingDevice *const screen = QTest::createTouchDevice();
        QWidget *window = at->window();
        const QPoint pos = at->mapTo(window, spot(at));
        QTest::touchEvent(window, screen).press(0, pos);
        QTest::touchEvent(window, screen).release(0, pos);
        return;
    }
    const Qt::MouseButton button = pointer == driver::Pointer::Right    ? Qt::RightButton
                                   : pointer == driver::Pointer::Middle ? Qt::MiddleButton
                                                                        : Qt::LeftButton;
    if (clicks == 1)
        QTest::mouseClick(at, button, {}, spot(at));
    else
        gesture(at, button, clicks);
}

void QtInput::Key(driver::Keys key)
{
    QWidget *w = focused();
    switch (key) {
    case driver::Keys::Tab:
        QTest::keyClick(w, Qt::Key_Tab);
        break;
    case driver::Keys::Backtab:
        QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case driver::Keys::Enter:
        QTest::keyClick(w, Qt::Key_Return);
        break;
    case driver::Keys::Space:
        QTest::keyClick(w, Qt::Key_Space);
        break;
    case driver::Keys::SelectAll:
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        break;
    case driver::Keys::Delete:
        QTest::keyClick(w, Qt::Key_Delete);
        break;
    }
}

void QtInput::Type(const std::string &text)
{
    QTest::keyClicks(focused(), QString::fromStdString(text));
}

void QtInput::Compose(const std::string &text)
{
    QWidget *w = focused();
    if (dynamic_cast<vcl::TEdit *>(w)) {
        QInputMethodEvent pending(QString::fromStdString(text), {});
        QCoreApplication::sendEvent(w, &pending);
    }
}

void QtInput::Drop(vcl::TWinControl *target, const std::string &text)
{
    dropText(target, QString::fromStdString(text));
}

void QtInput::AssistiveFocus(vcl::TWinControl *target)
{
    accessibleFocus(target);
}

void QtInput::AssistivePress(vcl::TButton *button)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    finishAnimatedClick(button);
}

void QtInput::AssistiveEdit(vcl::TEdit *field, const std::string &text)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    accessible->editableTextInterface()->replaceText(0, static_cast<int>(field->text().size()),
                                                     QString::fromStdString(text));
}

void QtInput::NativeFocus(vcl::TWinControl *target)
{
    target->setFocus(Qt::OtherFocusReason);
}

void QtInput::InputMethodCommits(vcl::TWinControl *target)
{
    QWidget *to = target ? target : QApplication::focusWidget();
    if (auto *field = dynamic_cast<vcl::TEdit *>(QApplication::focusWidget()); field && field == to)
        field->CommitPendingInput();
}
