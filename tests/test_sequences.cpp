// Plays every short sequence of user actions against the window and against the model of its
// rules, and compares the two after every action.
#include "cases/input_driver.h"
#include "input_qt.h"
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
        if (auto *field = dynamic_cast<vcl::TEdit *>(QApplication::focusWidget())) {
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
        m_input.whileBoxOpen = &closer.whileBoxOpen;
        m_counts.Forget();
        driver::PlayAction(m_input, m_form, action);
        // A context menu stays open until the user closes it.
        while (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        settle();
        Observation seen = observe();
        seen.boxes = closer.boxes;
        seen.menus = closer.menus;
        m_input.whileBoxOpen = nullptr;
        return seen;
    }

    Observation observe() override
    {
        return model::ReadWindow(m_form, controlName(QApplication::focusWidget()), m_counts,
                                 columnLines);
    }

private:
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
    QtInput m_input{m_form};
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
