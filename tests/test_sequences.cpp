// Plays every short sequence of user actions against the window and against the model of its
// rules, and compares the two after every action.
#include "model/walk_cases.h"
#include "model/window_player.h"
#include "support.h"

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using model::Action;
using model::Observation;

namespace {

std::string bytesOf(const QString &text)
{
    return text.toUtf8().toStdString();
}

// The control a widget belongs to, by its name: a column's viewport is the column's.
std::string controlName(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->inherits("QMenu"))
            return bytesOf(widget->objectName());
    }
    return "nothing";
}

// The colour text is drawn in: its own, or else the column's text colour.
std::string colourName(const QTextCharFormat &format, const QTextEdit *edit)
{
    const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                              ? format.foreground().color()
                              : edit->palette().color(QPalette::Text);
    if (colour == QColor(0, 0, 0))
        return "black";
    if (colour == QColor(255, 0, 0))
        return "red";
    return bytesOf(colour.name());
}

// Every line of a column, the one the caret stands in included unless it is empty.
std::vector<model::Line> columnLines(const QTextEdit *edit)
{
    std::vector<model::Line> lines;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.next().isValid() && b.length() <= 1)
            break;
        std::string colour;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const std::string own = colourName(it.fragment().charFormat(), edit);
            colour = it == b.begin() || own == colour ? own : std::string("mixed");
        }
        if (b.text().trimmed().isEmpty())
            colour.clear(); // spaces show no colour
        lines.push_back({bytesOf(b.text()), colour});
    }
    return lines;
}

std::string iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::NoIcon:
        return "none";
    case QMessageBox::Critical:
        return "error";
    default:
        return "other";
    }
}

// Records every box and context menu the window opens, and closes each at once as a user
// would: a box with Enter, or with Esc when a key opened it; a menu with Esc.
class Closer : public QObject
{
public:
    Closer(const TRechenblatt &form, bool closeWithEsc) : m_form(form), m_closeWithEsc(closeWithEsc)
    {
        qApp->installEventFilter(this);
    }
    ~Closer() override { qApp->removeEventFilter(this); }

    std::vector<model::Box> boxes;
    std::vector<std::string> menus;
    // Called when a box opens, before it is closed: the rest of the gesture that opened it
    // arrives while the box is open, as it would from a person.
    std::function<void()> whileBoxOpen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            QStringList buttons;
            for (const QAbstractButton *button : box->buttons())
                buttons << button->text().remove(u'&');
            boxes.push_back({bytesOf(box->text()), bytesOf(box->windowTitle()),
                             iconName(box->icon()), bytesOf(buttons.join(u',')),
                             bytesOf(m_form.Faktor_eins->text()),
                             bytesOf(m_form.Faktor_zwei->text())});
            if (whileBoxOpen)
                whileBoxOpen();
            // The key, once the box's own loop runs; the posted event belongs to the event queue.
            // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
            QCoreApplication::postEvent(
                box,
                new QKeyEvent(QEvent::KeyPress, m_closeWithEsc ? Qt::Key_Escape : Qt::Key_Return,
                              Qt::NoModifier));
        } else if (auto *menu = qobject_cast<QMenu *>(watched)) {
            menus.push_back(controlName(menu->parentWidget()));
        }
        return false;
    }

private:
    const TRechenblatt &m_form;
    const bool m_closeWithEsc;
};

// Plays actions on one real window and reads what it shows.
class Driver : public model::Player
{
public:
    explicit Driver(TRechenblatt &form) : m_form(form), m_counts(form)
    {
        // Painting waits: it costs more than all the rest, and nothing the check reads depends
        // on it.
        form.setUpdatesEnabled(false);
    }

    // Brings the window back to how it opened, without a new window.
    void reset() override
    {
        if (auto *field = qobject_cast<vcl::TEdit *>(QApplication::focusWidget())) {
            QInputMethodEvent cancel; // ends a composition without committing it
            QCoreApplication::sendEvent(field, &cancel);
        }
        model::ResetWindow(m_form);
        QCoreApplication::processEvents();
        m_counts.Forget();
    }

    Observation play(Action action) override
    {
        Closer closer(m_form, model::playedByKey(action));
        m_closer = &closer;
        m_counts.Forget();
        act(action);
        // A context menu stays open until the user closes it.
        while (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        settle();
        Observation seen = observe();
        seen.boxes = closer.boxes;
        seen.menus = closer.menus;
        m_closer = nullptr;
        return seen;
    }

    Observation observe() override
    {
        return model::ReadWindow(m_form, controlName(QApplication::focusWidget()), m_counts,
                                 columnLines);
    }

private:
    QWidget *focused() const
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w : &m_form;
    }

    // An input method commits what it holds pending before it passes on the next key, or a
    // click into the field it composes in.
    void imeCommitBefore(const QWidget *target)
    {
        if (auto *field = qobject_cast<vcl::TEdit *>(QApplication::focusWidget());
            field && field == target)
            field->CommitPendingInput();
    }

    // Where the pointer lands in a control: in a field right of its text, so that the caret
    // goes to the end; in a column right of its first line, which is right-aligned.
    static QPoint spot(const QWidget *target)
    {
        if (qobject_cast<const vcl::TEdit *>(target))
            return {target->width() - 6, target->height() / 2};
        if (target->parentWidget() && qobject_cast<const QTextEdit *>(target->parentWidget()))
            return {target->width() - 6, 6};
        return target->rect().center();
    }

    // Actions lie seconds apart for a person; a pointer that moves away between them keeps two
    // clicks of two actions from making a double click.
    // The controls' triple-click timers run in real time; they have long run out for a person.
    void pointerAway()
    {
        QTest::mouseMove(&m_form, QPoint(m_form.width() - 2, m_form.height() - 2));
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        for (QObject *object : m_form.findChildren<QObject *>()) {
            for (const auto &timer :
                 QAbstractEventDispatcher::instance()->registeredTimers(object)) {
                if (timer.interval == interval) {
                    QTimerEvent expired(timer.timerId);
                    QCoreApplication::sendEvent(object, &expired);
                }
            }
        }
    }

    // Plays mouse events through the window as the window system delivers them: a double click
    // is a press, a release, a press and a release in quick succession. A box that a press
    // opens is modal at once, so the events after that press arrive while it is open.
    void gesture(QWidget *target, Qt::MouseButton button, int clicks)
    {
        QWindow *window = m_form.windowHandle();
        const QPointF local = target->mapTo(&m_form, spot(target));
        const QPointF global = window->mapToGlobal(local);
        std::vector<QEvent::Type> steps;
        for (int i = 0; i < clicks; ++i)
            steps.insert(steps.end(), {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
        std::size_t next = 0;
        const auto send = [&] {
            const QEvent::Type type = steps[next++];
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
            qt_handleMouseEvent(window, local, global, held, button, type, {},
                                ++QTest::lastMouseTimestamp);
        };
        // Cleared below, before the steps it plays go.
        // cppcheck-suppress danglingLifetime
        m_closer->whileBoxOpen = [&] {
            while (next < steps.size())
                send();
        };
        while (next < steps.size())
            send();
        m_closer->whileBoxOpen = nullptr;
        // Seconds pass before the next action: no click of it makes a double click with these.
        QTest::lastMouseTimestamp += 10 * QTest::mouseDoubleClickInterval;
    }

    void click(QWidget *target, Qt::MouseButton button = Qt::LeftButton)
    {
        pointerAway();
        imeCommitBefore(target->parentWidget() && qobject_cast<QTextEdit *>(target->parentWidget())
                            ? target->parentWidget()
                            : target);
        QTest::mouseClick(target, button, {}, spot(target));
    }

    void touchTap(QWidget *target)
    {
        static QPointingDevice *const screen = QTest::createTouchDevice();
        pointerAway();
        QWidget *window = target->window();
        const QPoint pos = target->mapTo(window, spot(target));
        QTest::touchEvent(window, screen).press(0, pos);
        QTest::touchEvent(window, screen).release(0, pos);
    }

    void keys(const std::function<void(QWidget *)> &send)
    {
        imeCommitBefore(QApplication::focusWidget());
        send(focused());
    }

    void act(Action action)
    {
        switch (action) {
        case Action::Tab:
            QTest::keyClick(focused(), Qt::Key_Tab);
            break;
        case Action::ShiftTab:
            QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Action::ClickFaktorEins:
            click(m_form.Faktor_eins);
            break;
        case Action::ClickFaktorZwei:
            click(m_form.Faktor_zwei);
            break;
        case Action::ClickButton1:
            click(m_form.Button1);
            break;
        case Action::ClickLabel1:
            click(m_form.Label1);
            break;
        case Action::ClickRE:
            click(m_form.RE->viewport());
            break;
        case Action::ClickRE2:
            click(m_form.RE2->viewport());
            break;
        case Action::ClickRE3:
            click(m_form.RE3->viewport());
            break;
        case Action::DoubleClickFaktorZwei:
            imeCommitBefore(m_form.Faktor_zwei);
            pointerAway();
            gesture(m_form.Faktor_zwei, Qt::LeftButton, 2);
            break;
        case Action::RightClickFaktorZwei:
            click(m_form.Faktor_zwei, Qt::RightButton);
            break;
        case Action::TouchTapRE2:
            touchTap(m_form.RE2->viewport());
            break;
        case Action::AssistiveFocusFaktorZwei:
            imeCommitBefore(m_form.Faktor_zwei);
            accessibleFocus(m_form.Faktor_zwei);
            break;
        case Action::DropAbcOnFaktorZwei:
            imeCommitBefore(m_form.Faktor_zwei);
            dropText(m_form.Faktor_zwei, QStringLiteral("abc"));
            break;
        case Action::Type7:
        case Action::TypeAbc:
        case Action::Type1000:
        case Action::Type1001:
        case Action::Type2:
        case Action::TypeMinus5:
        case Action::TypeHex3E8:
            keys([text = QString::fromStdString(model::typedText(action))](QWidget *w) {
                QTest::keyClicks(w, text);
            });
            break;
        case Action::Enter:
            keys([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
            break;
        case Action::PendingLetter:
            keys([](QWidget *w) {
                if (qobject_cast<vcl::TEdit *>(w)) {
                    QInputMethodEvent pending(QStringLiteral("x"), {});
                    QCoreApplication::sendEvent(w, &pending);
                }
            });
            break;
        case Action::EmptyField:
            keys([](QWidget *w) {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w, Qt::Key_Delete);
            });
            break;
        case Action::Space:
            keys([](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); });
            break;
        case Action::AssistivePressButton1: {
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(m_form.Button1);
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            finishAnimatedClick(m_form.Button1);
            break;
        }
        }
    }

    // An assistive press is drawn as a click for 100 ms before it clicks. Nothing else happens
    // in between here, so the run lets that timer expire at once instead of waiting for it.
    static void finishAnimatedClick(QObject *button)
    {
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(button);
        for (const auto &timer : timers) {
            QTimerEvent expired(timer.timerId);
            QCoreApplication::sendEvent(button, &expired);
        }
    }

    // Lets the window finish with the action: a menu or box closed, the focus handed back.
    void settle()
    {
        for (int i = 0;
             i < 100 && (QApplication::activePopupWidget() || QApplication::activeModalWidget());
             ++i)
            QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // A closed menu hands the activation back to the window a moment later.
        if (!m_form.isActiveWindow())
            (void)QTest::qWaitFor([this] { return m_form.isActiveWindow(); }, 1000);
    }

    TRechenblatt &m_form;
    model::HandlerCounts m_counts;
    Closer *m_closer = nullptr;
};

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says at every box that it cannot raise it or grab the keyboard; a
// walk opens tens of thousands of boxes.
void quietAboutBoxes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

// Qt's fields keep only their caret when the focus leaves them, and text put into them leaves
// the caret at its end; the boxes' caption is the test program's file name.
const model::Platform qtFields{/*keepsSelectionWhenLeft=*/false, /*caretAtEndOfSetText=*/true,
                               /*punctuationEndsWords=*/true, "test_sequences"};

// Every action but typing "7": typing "2" stands for a digit typed.
std::vector<Action> linuxAlphabet()
{
    std::vector<Action> actions = model::allActions();
    std::erase(actions, Action::Type7);
    return actions;
}

// A window of the walk: shown, active, with the focus in the first field.
class QtWindow : public model::WalkWindow
{
public:
    QtWindow()
    {
        m_form.show();
        if (QTest::qWaitForWindowActive(&m_form) &&
            QTest::qWaitFor([this] { return QApplication::focusWidget() == m_form.Faktor_eins; }))
            m_driver.emplace(m_form);
    }
    ~QtWindow() override
    {
        // Whatever the window opened is closed again with it.
        const auto widgets = QApplication::topLevelWidgets();
        for (const QWidget *widget : widgets) {
            if (widget->isVisible() && !widget->inherits("QTipLabel") &&
                !dynamic_cast<const TRechenblatt *>(widget))
                ADD_FAILURE() << "left open: " << widget->metaObject()->className();
        }
    }
    bool started() const { return m_driver.has_value(); }
    model::Player &player() override { return *m_driver; }
    void activate() override
    {
        m_form.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&m_form));
    }

private:
    TRechenblatt m_form;
    std::optional<Driver> m_driver;
};

} // namespace

// A reset is proved on every sequence of three actions.
const model::WalkPlatform &model::walkPlatform()
{
    static const WalkPlatform platform{[]() -> std::unique_ptr<WalkWindow> {
                                           auto window = std::make_unique<QtWindow>();
                                           if (!window->started())
                                               return nullptr;
                                           return window;
                                       },
                                       qtFields,
                                       linuxAlphabet(),
                                       linuxAlphabet(),
                                       4,
                                       3,
                                       {Action::ClickRE2, Action::TypeAbc, Action::ClickButton1,
                                        Action::ClickFaktorZwei, Action::PendingLetter}};
    return platform;
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    previousHandler = qInstallMessageHandler(quietAboutBoxes);
    return RUN_ALL_TESTS();
}
