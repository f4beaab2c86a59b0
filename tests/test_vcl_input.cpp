// Tests of the platform layer: focus moves and exit events through every input, presses, drops, the
// first focus.
#include "boxwatcher.h"
#include "cases/input_driver.h"
#include "focusmoves.h"
#include "input_qt.h"
#include "probeform.h"
#include "support.h"

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/core/dialogs.h"
#include "vcl/core/sysutils.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "vcl/screen.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace vcl;

using namespace vcl;

namespace {

// Shows the form and waits until it is active with the focus in its first field, as after
// start-up.
bool shownWithFocusInFirst(ProbeForm &form)
{
    form.show();
    return QTest::qWaitForWindowActive(&form) &&
           QTest::qWaitFor([&form] { return form.first->hasFocus(); });
}

using focusmoves::Move;

// The moves of the shared list that these tables play; an assistive technology's press and edit
// have tests of their own below.
bool playedHere(Move move)
{
    return move != Move::AssistivePress && move != Move::AssistiveEdit;
}

// Makes the move through the tests' input driver; returns the control it aims at.
QWidget *moveFocus(ProbeForm &form, Move move)
{
    QtInput input(form);
    return driver::PlayMove(input, {&form, form.second, form.button, form.column}, move);
}

// Counts the input events that reach a control or any widget inside it, or a window.
class InputCounter : public QObject
{
public:
    explicit InputCounter(QObject *target)
    {
        target->installEventFilter(this);
        const auto children = target->findChildren<QWidget *>();
        for (QWidget *child : children)
            child->installEventFilter(this);
    }

    int mouse = 0;
    // Moves with a button held, and moves of a pointer that only hovers.
    int moves = 0;
    int hoverMoves = 0;
    int touch = 0;
    int menus = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++mouse;
            break;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                ++hoverMoves;
            else
                ++moves;
            break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            ++touch;
            break;
        case QEvent::ContextMenu:
            ++menus;
            break;
        default:
            break;
        }
        return false;
    }
};

// The presses that reach a widget, as "press", "double" or "touch" with the button, and where
// a press was made from a touch; what a test's input driver must deliver as it names it.
class PressLog : public QObject
{
public:
    explicit PressLog(QWidget *target) { target->installEventFilter(this); }

    QStringList seen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::TouchBegin) {
            seen << QStringLiteral("touch");
        } else if (event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const Qt::MouseButton button = mouse->button();
            QString entry = event->type() == QEvent::MouseButtonPress ? QStringLiteral("press ")
                                                                      : QStringLiteral("double ");
            entry += button == Qt::LeftButton     ? QStringLiteral("left")
                     : button == Qt::RightButton  ? QStringLiteral("right")
                     : button == Qt::MiddleButton ? QStringLiteral("middle")
                                                  : QStringLiteral("other");
            if (mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
                entry += QStringLiteral(" from touch");
            seen << entry;
        }
        return false;
    }
};

// While it lives, the objects assistive technology is told have taken the focus are recorded in
// order, in its stead.
class AccessibleFocusLog
{
public:
    AccessibleFocusLog()
    {
        s_focused.clear();
        m_previous = QAccessible::installUpdateHandler(&AccessibleFocusLog::record);
    }
    ~AccessibleFocusLog() { QAccessible::installUpdateHandler(m_previous); }
    AccessibleFocusLog(const AccessibleFocusLog &) = delete;
    AccessibleFocusLog &operator=(const AccessibleFocusLog &) = delete;

    // The last object assistive technology was told holds the focus.
    static QObject *last() { return s_focused.isEmpty() ? nullptr : s_focused.back().data(); }

private:
    static void record(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::Focus)
            s_focused << event->object();
    }

    static inline QList<QPointer<QObject>> s_focused;
    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace

class TestVclInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void focusMoveRunsExitAndMovesOn_data();
    void focusMoveRunsExitAndMovesOn();
    void refocusingExitAbandonsMove_data();
    void refocusingExitAbandonsMove();
    void boxInsideExitRunsNoFurtherExit_data();
    void boxInsideExitRunsNoFurtherExit();
    void exitHandlerFocusingThirdControlEndsThere_data();
    void exitHandlerFocusingThirdControlEndsThere();
    void pendingInputIsCommittedBeforeExit_data();
    void pendingInputIsCommittedBeforeExit();
    void pendingInputFollowsNoTurnedAwayMove();
    void inputMethodEchoOfCommittedText_data();
    void inputMethodEchoOfCommittedText();
    void otherPressesGoThroughExit_data();
    void otherPressesGoThroughExit();
    void assistiveEditsGoThroughExit_data();
    void assistiveEditsGoThroughExit();
    void assistiveTextMatchesField();
    void refusedPressSwallowsItsGesture_data();
    void refusedPressSwallowsItsGesture();
    void pointerMovesPassAfterReleaseLostToBox();
    void refusalLeavesAssistiveFocusInField_data();
    void refusalLeavesAssistiveFocusInField();
    void failingExitShowsErrorAndKeepsFocus();
    void switchingWindowsRunsNoExit();
    void enteringEditSelectsOnlyByKeyboardOrProgram();
    void assistiveFocusSelectsFromAnyControl_data();
    void assistiveFocusSelectsFromAnyControl();
    void firstControlGetsFocusWithTextSelected();

    void fieldsTakeNoDrops_data();
    void fieldsTakeNoDrops();

    void buttonPressedByEnterOnlyWhenFocused();
    void driverDeliversEachPointerAsNamed_data();
    void driverDeliversEachPointerAsNamed();
};

void TestVclInput::cleanup()
{
    QCOMPARE(leftOverWindow(), QString());
}

void TestVclInput::focusMoveRunsExitAndMovesOn_data()
{
    QTest::addColumn<Move>("move");
    // How often a refusing exit event runs: once for every press that asks for the move.
    QTest::addColumn<int>("refusals");
    for (const focusmoves::MoveCase &each : focusmoves::MovesWhere(playedHere))
        QTest::newRow(each.name) << each.move << each.refusals;
}

void TestVclInput::focusMoveRunsExitAndMovesOn()
{
    QFETCH(Move, move);
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));

    QWidget *target = moveFocus(form, move);
    QTRY_VERIFY(target->hasFocus());
    QCOMPARE(form.exits, QStringList{QStringLiteral("first")});
    QCOMPARE(form.clicks, move == Move::ClickButton ? 1 : 0);
    // The middle button's paste belongs to the field the move reached.
    QCOMPARE(form.first->text(), QStringLiteral("first"));
}

void TestVclInput::refocusingExitAbandonsMove_data()
{
    focusMoveRunsExitAndMovesOn_data();
}

void TestVclInput::refocusingExitAbandonsMove()
{
    QFETCH(Move, move);
    QFETCH(int, refusals);
    ProbeForm form;
    form.refuseFirst = true;
    QVERIFY(shownWithFocusInFirst(form));
    form.first->setCursorPosition(2);
    QSignalSpy secondEntered(form.second, &QLineEdit::selectionChanged);
    const QString secondText = form.second->text();

    QWidget *target = moveFocus(form, move);
    // A move the toolkit made by itself is taken back at once and judged right after.
    QVERIFY(form.first->hasFocus());
    QTRY_COMPARE(form.exits, QStringList(refusals, QStringLiteral("first")));
    QVERIFY(form.first->hasFocus());
    QVERIFY(!target->hasFocus());
    // The other field was never entered: its text was not selected or changed, and its exit
    // never runs.
    QCOMPARE(form.second->selectedText(), QString());
    QCOMPARE(secondEntered.count(), 0);
    QCOMPARE(form.second->text(), secondText);
    // The press that started an abandoned move does nothing else: the button is not clicked.
    QCOMPARE(form.clicks, 0);
    // Keys still reach the field that kept the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QCOMPARE(form.first->text(), QStringLiteral("firstx"));

    // Once the handler lets the move happen, it goes through.
    form.refuseFirst = false;
    moveFocus(form, move);
    QTRY_VERIFY(target->hasFocus());
    QCOMPARE(form.exits.size(), refusals + 1);
}

void TestVclInput::boxInsideExitRunsNoFurtherExit_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<bool>("focusBackInsideHandler");
    for (const bool inside : {false, true}) {
        const char *when = inside ? ", focus back before the handler ends" : "";
        for (const Move move :
             {Move::Tab, Move::ClickEdit, Move::ClickButton, Move::AssistiveFocus, Move::Program})
            QTest::addRow("%s%s", focusmoves::CaseOf(move).name, when) << move << inside;
    }
}

void TestVclInput::boxInsideExitRunsNoFurtherExit()
{
    // The box takes the focus and gives it back: the toolkit's doing, not the handler's, so
    // the move goes on.
    QFETCH(Move, move);
    QFETCH(bool, focusBackInsideHandler);
    ProbeForm form;
    form.showBoxOnExit = true;
    form.focusBackInsideHandler = focusBackInsideHandler;
    QVERIFY(shownWithFocusInFirst(form));

    BoxWatcher watcher;
    QWidget *target = moveFocus(form, move);
    QTRY_COMPARE(watcher.boxes.size(), 1);
    QTRY_VERIFY(form.isActiveWindow());
    QTRY_VERIFY(target->hasFocus());
    QCOMPARE(form.exits, QStringList{QStringLiteral("first")});
    QCOMPARE(form.focusWasBack, focusBackInsideHandler);
}

void TestVclInput::exitHandlerFocusingThirdControlEndsThere_data()
{
    // Every way but the double click, whose second press is a move of its own from wherever
    // the first one left the focus.
    QTest::addColumn<Move>("move");
    for (const Move move :
         {Move::Tab, Move::Backtab, Move::ClickEdit, Move::RightClickEdit, Move::MiddleClickEdit,
          Move::ClickColumn, Move::ClickButton, Move::TouchEdit, Move::AssistiveFocus,
          Move::Program, Move::NativeFocusCall})
        QTest::newRow(focusmoves::CaseOf(move).name) << move;
}

void TestVclInput::exitHandlerFocusingThirdControlEndsThere()
{
    QFETCH(Move, move);
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));
    // A third control: neither the field nor where any of the moves is heading.
    auto *third = new TEdit(&form);
    third->setGeometry(10, 130, 100, 26);
    third->show();
    QWidget::setTabOrder(form.column, third);
    form.focusOnFirstExit = third;
    QSignalSpy secondEntered(form.second, &QLineEdit::selectionChanged);

    QWidget *target = moveFocus(form, move);
    QTRY_VERIFY(third->hasFocus());
    QVERIFY(!target->hasFocus());
    // Once: the handler's own focus call runs no exit event inside the running one.
    QCOMPARE(form.exits, QStringList{QStringLiteral("first")});
    QCOMPARE(secondEntered.count(), 0);
    QCOMPARE(form.clicks, 0);
    QTest::qWait(20);
    QVERIFY(third->hasFocus());

    // The focus is where the keyboard carries on from.
    form.focusOnFirstExit = nullptr;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(form.first->hasFocus());
}

void TestVclInput::pendingInputIsCommittedBeforeExit_data()
{
    focusMoveRunsExitAndMovesOn_data();
}

void TestVclInput::pendingInputIsCommittedBeforeExit()
{
    QFETCH(Move, move);
    ProbeForm form;
    form.refuseFirst = true;
    QVERIFY(shownWithFocusInFirst(form));
    form.first->selectAll();
    QTest::keyClicks(form.first, QStringLiteral("12"));
    // An input method holds an "a" pending, waiting for the next key.
    QInputMethodEvent pending(QStringLiteral("a"), {});
    QCoreApplication::sendEvent(form.first, &pending);
    const QString secondText = form.second->text();

    moveFocus(form, move);
    QTRY_VERIFY(!form.exits.isEmpty());
    QCOMPARE(form.textsAtExit.front(), QStringLiteral("12a"));
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(form.first->text(), QStringLiteral("12a"));
    QCOMPARE(form.second->text(), secondText);
    QCOMPARE(form.column->toPlainText(), QString());
}

void TestVclInput::pendingInputFollowsNoTurnedAwayMove()
{
    // The toolkit moves the focus before the form can judge it; the pending letter still
    // belongs to the field it was typed into, not to the control that took the focus.
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));
    form.first->selectAll();
    QTest::keyClicks(form.first, QStringLiteral("12"));
    QInputMethodEvent pending(QStringLiteral("a"), {});
    QCoreApplication::sendEvent(form.first, &pending);

    form.column->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form.column->hasFocus());
    QCOMPARE(form.textsAtExit, QStringList{QStringLiteral("12a")});
    QCOMPARE(form.first->text(), QStringLiteral("12a"));
    QCOMPARE(form.column->toPlainText(), QString());
}

void TestVclInput::inputMethodEchoOfCommittedText_data()
{
    // ibus engines commit their pending text once more when the field that committed it tells
    // them to stop composing; the copy arrives a moment later, at the focused control.
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("movedOn"); // the input method sent something else in between
    QTest::addColumn<bool>("late");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("echo at the control that took the focus")
        << false << QStringLiteral("a") << false << false << true;
    QTest::newRow("echo at the refused field")
        << true << QStringLiteral("a") << false << false << true;
    QTest::newRow("another text is typing")
        << false << QStringLiteral("b") << false << false << false;
    QTest::newRow("the same letter typed after composing")
        << false << QStringLiteral("a") << true << false << false;
    QTest::newRow("the same letter long after")
        << false << QStringLiteral("a") << false << true << false;
}

void TestVclInput::inputMethodEchoOfCommittedText()
{
    QFETCH(bool, refuse);
    QFETCH(QString, sent);
    QFETCH(bool, movedOn);
    QFETCH(bool, late);
    QFETCH(bool, dropped);
    ProbeForm form;
    form.refuseFirst = refuse;
    QVERIFY(shownWithFocusInFirst(form));
    form.first->selectAll();
    QTest::keyClicks(form.first, QStringLiteral("12"));
    QInputMethodEvent pending(QStringLiteral("a"), {});
    QCoreApplication::sendEvent(form.first, &pending);

    QTest::keyClick(form.first, Qt::Key_Tab);
    TEdit *focused = refuse ? form.first : form.second;
    QTRY_VERIFY(focused->hasFocus());
    QCOMPARE(form.first->text(), QStringLiteral("12a"));
    focused->deselect();
    focused->end(false);
    const QString before = focused->text();

    // Clearing the preedit, as the input method does once the text is committed.
    QInputMethodEvent cleared;
    QCoreApplication::sendEvent(focused, &cleared);
    if (movedOn) {
        QInputMethodEvent composing(QStringLiteral("x"), {});
        QCoreApplication::sendEvent(focused, &composing);
    }
    if (late)
        QTest::qWait(TForm::InputEchoWindow + 200);
    QInputMethodEvent commit;
    commit.setCommitString(sent);
    QCoreApplication::sendEvent(focused, &commit);
    QCOMPARE(focused->text(), dropped ? before : before + sent);
}

void TestVclInput::otherPressesGoThroughExit_data()
{
    QTest::addColumn<bool>("assistive");
    QTest::newRow("an assistive technology's press") << true;
    QTest::newRow("the program's click") << false;
}

void TestVclInput::otherPressesGoThroughExit()
{
    QFETCH(bool, assistive);
    ProbeForm form;
    form.refuseFirst = true;
    QVERIFY(shownWithFocusInFirst(form));
    const auto press = [&] {
        if (assistive) {
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(form.button);
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            form.button->click();
        }
    };

    press();
    QTRY_COMPARE(form.exits, QStringList{QStringLiteral("first")});
    QTest::qWait(250); // an assistive press is animated for 100 ms
    QCOMPARE(form.clicks, 0);
    QVERIFY(form.first->hasFocus());

    form.refuseFirst = false;
    press();
    QTRY_COMPARE(form.clicks, 1);
    QVERIFY(form.button->hasFocus());
    QCOMPARE(form.exits.size(), 2);
}

void TestVclInput::assistiveEditsGoThroughExit_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("edited");
    // The second field reads "second".
    QTest::newRow("set the text") << "set"
                                  << "5000";
    QTest::newRow("insert text") << "insert"
                                 << "se5000cond";
    QTest::newRow("delete text") << "delete"
                                 << "sond";
    QTest::newRow("replace text") << "replace"
                                  << "s5000nd";
}

void TestVclInput::assistiveEditsGoThroughExit()
{
    QFETCH(QString, operation);
    QFETCH(QString, edited);
    ProbeForm form;
    form.refuseFirst = true;
    QVERIFY(shownWithFocusInFirst(form));
    QAccessibleInterface *second = QAccessible::queryAccessibleInterface(form.second);
    QVERIFY(second->editableTextInterface());
    const auto apply = [&] {
        if (operation == u"set")
            second->setText(QAccessible::Value, QStringLiteral("5000"));
        else if (operation == u"insert")
            second->editableTextInterface()->insertText(2, QStringLiteral("5000"));
        else if (operation == u"delete")
            second->editableTextInterface()->deleteText(1, 3);
        else
            second->editableTextInterface()->replaceText(1, 4, QStringLiteral("5000"));
    };

    BoxWatcher watcher;
    apply();
    QCOMPARE(form.exits, QStringList{QStringLiteral("first")});
    QCOMPARE(form.second->text(), QStringLiteral("second"));
    QTRY_VERIFY(form.first->hasFocus());

    form.refuseFirst = false;
    apply();
    QCOMPARE(form.second->text(), edited);
    QVERIFY(form.second->hasFocus());
    QCOMPARE(form.exits.size(), 2);
    // An edit of the user's: Ctrl+Z takes it back.
    QTest::keyClick(form.second, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.second->text(), QStringLiteral("second"));
}

void TestVclInput::assistiveTextMatchesField()
{
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(form.first);
    QAccessibleTextInterface *text = first->textInterface();
    QVERIFY(text);
    QCOMPARE(first->role(), QAccessible::EditableText);
    QVERIFY(first->state().editable);
    QVERIFY(first->state().focused);
    QCOMPARE(first->text(QAccessible::Value), QStringLiteral("first"));
    QCOMPARE(first->text(QAccessible::Description), QStringLiteral("Erstes Feld"));
    QCOMPARE(text->characterCount(), 5);
    QCOMPARE(text->text(1, 3), QStringLiteral("ir"));
    // Entered by the program: the whole text is selected.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 5));
    text->setSelection(0, 1, 2);
    QCOMPARE(form.first->selectedText(), QStringLiteral("i"));
    text->setCursorPosition(3);
    QCOMPARE(text->cursorPosition(), 3);
    QCOMPARE(text->selectionCount(), 0);
    // Characters lie left to right inside the field, where the field says they are.
    const QRect r1 = text->characterRect(1);
    const QRect r3 = text->characterRect(3);
    QVERIFY(r1.isValid() && r3.isValid());
    QVERIFY(r1.x() < r3.x());
    QCOMPARE(text->offsetAtPoint(r3.center()),
             form.first->cursorPositionAt(form.first->mapFromGlobal(r3.center())));
}

void TestVclInput::refusedPressSwallowsItsGesture_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("left press, drag with the button held, release") << "drag";
    QTest::newRow("right press (its context menu)") << "right";
    QTest::newRow("touch tap") << "touch";
    QTest::newRow("touch tap, with the mouse events a window system makes of it")
        << "touch with mouse";
}

void TestVclInput::refusedPressSwallowsItsGesture()
{
    QFETCH(QString, gesture);
    ProbeForm form;
    form.refuseFirst = true;
    // The toolkit itself drops much of a gesture whose press it never saw; what matters is that
    // the form lets none of it on to the window. A window's filters run latest first, so this
    // one, in place before the form's, counts what the form let through.
    form.winId();
    const InputCounter passed(form.windowHandle());
    QVERIFY(shownWithFocusInFirst(form));
    const InputCounter reached(form.second);

    if (gesture == u"drag") {
        QTest::mousePress(form.second, Qt::LeftButton, {}, QPoint(5, 10));
        QTRY_COMPARE(form.exits.size(), 1);
        QTest::mouseMove(form.second, QPoint(40, 12));
        QTest::mouseMove(form.second, QPoint(80, 12));
        QTest::mouseRelease(form.second, Qt::LeftButton, {}, QPoint(80, 12));
    } else if (gesture == u"right") {
        // Where menus open on the press, the window may be asked for one while the button is
        // still down; should a menu open all the same, it is closed again.
        QTest::mousePress(form.second, Qt::RightButton);
        QTimer::singleShot(200, this, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        const QPoint pos = form.second->mapTo(&form, form.second->rect().center());
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos, form.mapToGlobal(pos));
        QCoreApplication::sendEvent(form.windowHandle(), &request);
        QTest::mouseRelease(form.second, Qt::RightButton);
    } else {
        touchTap(form.second, gesture == u"touch with mouse");
    }
    QTRY_COMPARE(form.exits.size(), 1);
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
    for (const InputCounter *counter : {&passed, &reached}) {
        QCOMPARE(counter->mouse, 0);
        QCOMPARE(counter->moves, 0);
        QCOMPARE(counter->touch, 0);
        QCOMPARE(counter->menus, 0);
    }
    QCOMPARE(form.second->selectedText(), QString());
    QVERIFY(form.first->hasFocus());
}

void TestVclInput::pointerMovesPassAfterReleaseLostToBox()
{
    // On a real display the release of a refused press goes to the window while the box is
    // open, which keeps it from the form. The pointer's later moves must reach the controls.
    ProbeForm form;
    form.showBoxOnExit = true;
    form.refuseFirst = true;
    QVERIFY(shownWithFocusInFirst(form));
    form.second->setMouseTracking(true);
    InputCounter reached(form.second);

    bool releasedDuringBox = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || releasedDuringBox)
            return;
        releasedDuringBox = true;
        QTest::mouseRelease(form.second, Qt::LeftButton, {}, QPoint(5, 10));
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(5);
    QTest::mousePress(form.second, Qt::LeftButton, {}, QPoint(5, 10));
    QTRY_VERIFY(releasedDuringBox);
    poll.stop();
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);

    // Only the moves after the box count; the press brought one of its own before it.
    reached.hoverMoves = 0;
    QTest::mouseMove(form.second, QPoint(20, 12));
    QTest::mouseMove(form.second, QPoint(30, 12));
    QTRY_VERIFY(reached.hoverMoves > 0);
    QCOMPARE(reached.moves, 0);
    QCOMPARE(reached.mouse, 0);
}

void TestVclInput::refusalLeavesAssistiveFocusInField_data()
{
    focusMoveRunsExitAndMovesOn_data();
}

void TestVclInput::refusalLeavesAssistiveFocusInField()
{
    // A screen reader speaks the control it was last told of; after a refusal that is the field
    // the user has to mend, whatever it heard of on the way. The toolkit tells it only while
    // one listens: the real display tier runs this with one.
    // The platform's bridge to assistive technology starts listening a moment after start-up.
    static const bool listening = QGuiApplication::platformName() != u"offscreen" &&
                                  QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    if (!listening)
        QSKIP("no assistive technology listens on this platform");
    QFETCH(Move, move);
    QFETCH(int, refusals);
    ProbeForm form;
    form.refuseFirst = true;
    QVERIFY(shownWithFocusInFirst(form));
    const AccessibleFocusLog log;

    moveFocus(form, move);
    QTRY_COMPARE(form.exits.size(), refusals);
    QTRY_VERIFY(form.first->hasFocus());
    QTest::qWait(50);
    // Told of nothing (a move judged before it began), or last of the field.
    if (log.last())
        QCOMPARE(log.last(), form.first);
}

void TestVclInput::failingExitShowsErrorAndKeepsFocus()
{
    ProbeForm form;
    form.throwOnFirstExit = true;
    QVERIFY(shownWithFocusInFirst(form));

    BoxWatcher watcher;
    QTest::mouseClick(form.button, Qt::LeftButton);
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes.front().text, QStringLiteral("Feld kaputt."));
    QCOMPARE(watcher.boxes.front().icon, QMessageBox::Critical);
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(form.clicks, 0);
}

void TestVclInput::switchingWindowsRunsNoExit()
{
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));

    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(form.first->hasFocus());
    form.close();
    QVERIFY(form.exits.isEmpty());
}

void TestVclInput::enteringEditSelectsOnlyByKeyboardOrProgram()
{
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));

    QTest::keyClick(form.first, Qt::Key_Tab);
    QTRY_VERIFY(form.second->hasFocus());
    QCOMPARE(form.second->selectedText(), QStringLiteral("second"));

    QTest::keyClick(form.second, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(form.first->selectedText(), QStringLiteral("first"));

    QTest::mouseClick(form.second, Qt::LeftButton);
    QTRY_VERIFY(form.second->hasFocus());
    QCOMPARE(form.second->selectedText(), QString());

    form.first->SetFocus();
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(form.first->selectedText(), QStringLiteral("first"));
}

void TestVclInput::assistiveFocusSelectsFromAnyControl_data()
{
    QTest::addColumn<int>("from"); // 0: the first field, 1: the button, 2: the column
    // Found by the sequence check: Shift+Tab, a focus request on the second field, "7" typed
    // left "second7" in the field instead of "7".
    QTest::newRow("from a field") << 0;
    QTest::newRow("from the button") << 1;
    QTest::newRow("from a column") << 2;
}

void TestVclInput::assistiveFocusSelectsFromAnyControl()
{
    QFETCH(int, from);
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));
    QWidget *const starts[] = {form.first, form.button, form.column};
    QWidget *start = starts[from];
    if (start != form.first) {
        QTest::mouseClick(start == form.column ? form.column->viewport() : start, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), start);
    }

    accessibleFocus(form.second);
    QTRY_VERIFY(form.second->hasFocus());
    QCOMPARE(form.second->selectedText(), QStringLiteral("second"));
    QTest::keyClicks(form.second, QStringLiteral("7"));
    QCOMPARE(form.second->text(), QStringLiteral("7"));
}

void TestVclInput::firstControlGetsFocusWithTextSelected()
{
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.first);
    QCOMPARE(form.first->selectedText(), QStringLiteral("first"));
}

void TestVclInput::buttonPressedByEnterOnlyWhenFocused()
{
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));

    QTest::keyClick(form.first, Qt::Key_Return);
    QCOMPARE(form.clicks, 0);
    QVERIFY(form.FocusControl(form.button));
    QTest::keyClick(form.button, Qt::Key_Return);
    QCOMPARE(form.clicks, 1);
    QTest::keyClick(form.button, Qt::Key_Space);
    QCOMPARE(form.clicks, 2);
    QTest::keyClick(form.button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form.clicks, 3);
    // Enter with another modifier is not a press.
    QTest::keyClick(form.button, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(form.clicks, 3);
}

void TestVclInput::fieldsTakeNoDrops_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("text");
    QTest::newRow("number onto a field without the focus") << false << "5000";
    QTest::newRow("letters onto a field without the focus") << false << "abc";
    QTest::newRow("number onto the focused field") << true << "5000";
}

void TestVclInput::fieldsTakeNoDrops()
{
    QFETCH(bool, focused);
    QFETCH(QString, text);
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));
    TEdit *field = focused ? form.first : form.second;
    const QString before = field->text();

    QVERIFY(!dropText(field, text));
    QCOMPARE(field->text(), before);
    QVERIFY(form.first->hasFocus());
    QVERIFY(form.exits.isEmpty());

    // The same drop onto an editable column goes in: the drops above did reach the window.
    QVERIFY(dropText(form.column->viewport(), text));
    QVERIFY(form.column->toPlainText().contains(text));
}

// The driver plays every test's input: a middle click played as a left one, or a touch as a
// click, would pass the tests of what each does while testing none of it.
void TestVclInput::driverDeliversEachPointerAsNamed_data()
{
    QTest::addColumn<bool>("onColumn");
    QTest::addColumn<driver::Pointer>("pointer");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("seen");
    const QString left = QStringLiteral("press left");
    QTest::newRow("left") << false << driver::Pointer::Left << 1 << QStringList{left};
    QTest::newRow("right") << false << driver::Pointer::Right << 1
                           << QStringList{QStringLiteral("press right")};
    QTest::newRow("middle") << false << driver::Pointer::Middle << 1
                            << QStringList{QStringLiteral("press middle")};
    QTest::newRow("double") << false << driver::Pointer::Left << 2
                            << QStringList{left, QStringLiteral("double left")};
    // A field takes no touch events: Qt gives it the touch as the left button's, from the
    // screen.
    QTest::newRow("touch") << false << driver::Pointer::Touch << 1
                           << QStringList{QStringLiteral("press left from touch")};
    // The column takes the touch, and leaves it to Qt to make the press from it.
    QTest::newRow("touch on the column")
        << true << driver::Pointer::Touch << 1
        << QStringList{QStringLiteral("touch"), QStringLiteral("press left from touch")};
    QTest::newRow("click on the column") << true << driver::Pointer::Left << 1 << QStringList{left};
}

void TestVclInput::driverDeliversEachPointerAsNamed()
{
    QFETCH(bool, onColumn);
    QFETCH(driver::Pointer, pointer);
    QFETCH(int, clicks);
    QFETCH(QStringList, seen);
    ProbeForm form;
    QVERIFY(shownWithFocusInFirst(form));
    TWinControl *target = onColumn ? static_cast<TWinControl *>(form.column) : form.second;
    PressLog log(onColumn ? form.column->viewport() : target);
    QtInput input(form);
    input.Press(target, pointer, clicks);
    QCoreApplication::processEvents();
    QCOMPARE(log.seen, seen);
}

QTEST_MAIN(TestVclInput)
#include "test_vcl_input.moc"
