// Tests of the platform layer: the columns (the rich edit) and the fields as controls.
#include "boxwatcher.h"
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

// Drives the rich edit column with real key, mouse and menu events and checks its text, colours,
// selection and focus. Qt Test runs each private slot as a test of its own and calls cleanup after
// it, so no test depends on another's state. Tests of the column alone create a bare TRichEdit;
// those that need focus to move between controls build a ProbeForm, show it and wait until it is
// active before they send input.
class TestVclControls : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void richEditAppendsColouredLines();
    void richEditClearEmptiesAndResetsModified();
    void richEditHidesSelectionWithoutFocus();
    void readOnlyRichEditIsReachableByTab();
    void contextMenuKeepsColumnSelection();
    void staleDragMoveStartsNothing();
};

// An empty string means that no window was left over; anything else fails the test that has just
// run.
void TestVclControls::cleanup()
{
    QCOMPARE(leftOverWindow(), QString());
}

void TestVclControls::richEditAppendsColouredLines()
{
    TRichEdit edit(nullptr);
    // The colour is set before the lines it applies to: it holds for every AddLine until the next
    // SetSelColor.
    edit.SetSelColor(clRed);
    edit.AddLine(QStringLiteral("74"));
    edit.AddLine(QString());
    edit.SetSelColor(clBlack);
    edit.AddLine(QStringLiteral("37"));

    // Each AddLine ends its line with a newline, even an empty one. That makes 7 characters here;
    // characterCount also counts the closing paragraph separator, so it is 8 and the caret must
    // stand at 7.
    QCOMPARE(edit.toPlainText(), QStringLiteral("74\n\n37\n"));
    QCOMPARE(linesOf(&edit), (QList<Line>{{"74", Qt::red}, {}, {"37", Qt::black}}));
    // The caret ends after the appended line.
    QCOMPARE(edit.textCursor().position(), edit.document()->characterCount() - 1);
    QCOMPARE(edit.document()->defaultTextOption().alignment(), Qt::AlignRight);
    // Ctrl+Z cannot take the program's lines back.
    QVERIFY(!edit.document()->isUndoAvailable());
}

void TestVclControls::richEditClearEmptiesAndResetsModified()
{
    TRichEdit edit(nullptr);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, QStringLiteral("getippt"));
    // Proves that typing set the flag; otherwise the check after Clear would pass without Clear
    // doing anything.
    QVERIFY(edit.document()->isModified());
    edit.Clear();
    QCOMPARE(edit.toPlainText(), QString());
    QVERIFY(!edit.document()->isModified());
}

void TestVclControls::richEditHidesSelectionWithoutFocus()
{
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.column->AddLine(QStringLiteral("149"));
    QVERIFY(form.FocusControl(form.column));
    QTRY_VERIFY(form.column->hasFocus());
    form.column->selectAll();
    // Kept for comparison after the focus returns. A literal "149" would not match, because the
    // selection also takes in the paragraph break after the line.
    const QString selected = form.column->textCursor().selectedText();
    QVERIFY(!selected.isEmpty());

    QTest::keyClick(form.column, Qt::Key_Tab);
    QTRY_VERIFY(!form.column->hasFocus());
    QVERIFY(!form.column->textCursor().hasSelection());

    // Sent to whichever control Tab reached, so that the test does not depend on which one follows
    // the column.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(form.column->hasFocus());
    QCOMPARE(form.column->textCursor().selectedText(), selected);
}

// Walks the tab order from the button to the column and on to the first field. Typing in between
// must change nothing, yet the column still takes the focus.
void TestVclControls::readOnlyRichEditIsReachableByTab()
{
    ProbeForm form;
    form.column->setReadOnly(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.FocusControl(form.button));
    QTest::keyClick(form.button, Qt::Key_Tab);
    QTRY_VERIFY(form.column->hasFocus());
    QTest::keyClicks(form.column, QStringLiteral("12"));
    QCOMPARE(form.column->toPlainText(), QString());
    QTest::keyClick(form.column, Qt::Key_Tab);
    QTRY_VERIFY(form.first->hasFocus());
}

void TestVclControls::contextMenuKeepsColumnSelection()
{
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.column->AddLine(QStringLiteral("3072"));
    QVERIFY(form.FocusControl(form.column));
    QTRY_VERIFY(form.column->hasFocus());
    form.column->selectAll();

    QWidget *viewport = form.column->viewport();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, viewport->rect().center(),
                                viewport->mapToGlobal(viewport->rect().center()));
    // The lines below run while the menu is open, so the handler has to return without waiting for
    // the menu to close; a menu with its own blocking event loop would hang the test here.
    QCoreApplication::sendEvent(viewport, &menuEvent);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // The menu's commands act on the selection, so it must still be there.
    QVERIFY(form.column->textCursor().hasSelection());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Closing the menu must give the focus back too, and the selection has to survive that second
    // focus change.
    QTRY_VERIFY(form.column->hasFocus());
    QVERIFY(form.column->textCursor().hasSelection());
}

namespace {

// Takes a column's button release for itself, as a drag of its selection does.
class ReleaseThief : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // True stops the event before the viewport sees it; the press and the moves still go
        // through.
        return event->type() == QEvent::MouseButtonRelease;
    }
};

} // namespace

void TestVclControls::staleDragMoveStartsNothing()
{
    // Once a drag has taken the release, the column's auto-scroll timer goes on sending moves
    // that claim the button is still held. Such a move must end the gesture, not select on.
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (const char *line : {"149", "74", "37", "18", "9", "4", "2", "1"})
        form.column->AddLine(QString::fromLatin1(line));
    QWidget *viewport = form.column->viewport();
    {
        // The filter lives only in this block. Qt drops a destroyed filter, so just this one click
        // loses its release and later events arrive normally.
        ReleaseThief thief;
        viewport->installEventFilter(&thief);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QTRY_VERIFY(form.column->hasFocus());
    // The precondition of the test: the application knows that no button is held, while the column
    // has seen a press without its release.
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);

    // 40 pixels below the viewport's bottom edge, where a drag with the button held would scroll
    // and extend the selection.
    const QPointF below(viewport->width() / 2.0, viewport->height() + 40.0);
    // A move has no button of its own, hence NoButton, but its set of held buttons claims the left
    // one.
    QMouseEvent stale(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &stale);
    QVERIFY(!form.column->textCursor().hasSelection());
    // Long enough for about three ticks, so a timer left running would have shown a selection by
    // now.
    QTest::qWait(300); // the auto-scroll timer's period is 100 ms
    QVERIFY(!form.column->textCursor().hasSelection());
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here as well.
QTEST_MAIN(TestVclControls)
#include "test_vcl_controls.moc"
