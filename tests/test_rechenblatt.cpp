// Tests of the main window: start state, layout, the table, refusals and conversion errors.
#include "boxwatcher.h"
#include "support.h"

#include "calc/halving_table.h"
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"
#include "worked_example.h"

#include <QAccessible>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace vcl;

namespace {

// The tests drive a real window with simulated keys, clicks and touches, then compare the texts,
// colours, focus and message boxes that follow. Window shows the form and waits for it to become
// active, and its expectTable works out the expected columns from calc::BuildHalvingTable, while
// workedExample states the numbers literally as an independent check. Each test builds its own
// window, so no field text or table carries over to the next. A BoxWatcher has to exist before the
// action that may open a box, because it records what appears from then on. Data slots supply the
// rows, and cleanup runs after each row.
const QColor black(0, 0, 0);
const QColor red(255, 0, 0);

// A window shown and active, as after start-up.
class Window
{
public:
    Window()
    {
        form.show();
        // Keys are sent to whichever widget has the focus, and a window gets that only once it is
        // active, so the constructor waits here.
        ok = QTest::qWaitForWindowActive(&form);
    }

    // A mouse click rather than Button1->click(), so that the focus leaves the current field and
    // its check runs before the button is reached. refusedPressOnButtonDoesNotCalculate depends on
    // this.
    void press() { QTest::mouseClick(form.Button1, Qt::LeftButton); }

    // The columns the calculation says a press shows for these factors.
    static void expectTable(const TRechenblatt &form, std::int32_t f1, std::int32_t f2)
    {
        QList<Line> halving, doubling, sums;
        for (const calc::THalvingRow &row : calc::BuildHalvingTable(f1, f2)) {
            const QColor colour = row.Counts ? black : red;
            halving << Line{QString::number(row.Halved), colour};
            doubling << Line{QString::number(row.Doubled), colour};
            // A row that does not count still adds an empty line, which keeps the sums level with
            // the other two columns. For 149 x 24 the row of 74 is red on the left and blank here.
            sums << (row.Counts ? Line{QString::number(row.Sum), black} : Line{});
        }
        // The closing line belongs to a table with rows. Without rows all three lists stay empty
        // and the columns must be empty too.
        if (!halving.isEmpty())
            sums << Line{QStringLiteral("===="), black};
        // A failing QCOMPARE leaves just this helper: the test is marked as failed, but its caller
        // goes on with the next statement.
        QCOMPARE(linesOf(form.RE), halving);
        QCOMPARE(linesOf(form.RE2), doubling);
        QCOMPARE(linesOf(form.RE3), sums);
    }

    TRechenblatt form;
    // Kept as a flag because a failing QVERIFY in the constructor would leave the constructor and
    // not the test. Tests that use Window therefore check it first.
    bool ok = false;
};

// What assistive technology is told of a column: its text as a screen reader reads it.
QString spokenText(QWidget *column)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(column)->textInterface();
    return text->text(0, text->characterCount());
}

// While it lives, the notifications that appear for assistive technology are recorded in order,
// by the names they appear with.
class AnnouncementLog : public QObject
{
public:
    AnnouncementLog() { qApp->installEventFilter(this); }

    QStringList said;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(watched);
            if (shown && shown->role() == QAccessible::Notification)
                said << shown->text(QAccessible::Name);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestRechenblatt : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void startState();
    void layout_data();
    void layout();
    void tabOrderWrapsAround();
    void hintsAndAccessibleTexts_data();
    void hintsAndAccessibleTexts();
    void toolkitTextsAreGerman();
    void windowStartsOnTheScreen();
    void boxOnTheScreenOfTheWindow();

    void tables_data();
    void tables();
    void typedColumnTextIsGoneAfterNextPress();

    void refusedWhenLeftByAssistiveFocus();
    void refusedPressOnButtonDoesNotCalculate();
    void acceptedWhenLeaving_data();
    void acceptedWhenLeaving();
    void closingRunsNoCheck();

    void screenReaderHearsWhichRowsDoNotCount();
    void screenReaderKeepsCaretAndColoursOfTheLines();
    void windowIsAFrameNamedByItsCaption();
    void pressTellsTheTable_data();
    void pressTellsTheTable();
};

void TestRechenblatt::cleanup()
{
    // QtTest calls this after each test function and each data row, when the test's local window
    // has already been destroyed. A non-empty text is charged to the row that has just run.
    QCOMPARE(leftOverWindow(), QString());
}

// What the window shows at the start beyond the cases every platform shares
// (cases/window_cases.cpp): the label's and the button's texts, the designed position, and
// which columns take typing.
void TestRechenblatt::startState()
{
    Window w;
    QVERIFY(w.ok);
    QCOMPARE(w.form.Label1->text(), QStringLiteral("*"));
    QCOMPARE(w.form.Button1->text(), QStringLiteral("berechnen"));
    for (const TRichEdit *column : {w.form.RE, w.form.RE2, w.form.RE3})
        QVERIFY(column->document()->isEmpty());
    QCOMPARE(w.form.pos(), QPoint(183, 7));
    QVERIFY(w.form.RE->isReadOnly());
    QVERIFY(!w.form.RE2->isReadOnly());
    QVERIFY(!w.form.RE3->isReadOnly());
}

void TestRechenblatt::layout_data()
{
    // The names are object names, looked up with findChild, and the rectangles are in design units
    // before scaling.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("designed");
    QTest::newRow("Faktor_eins") << "Faktor_eins" << QRect(24, 8, 113, 28);
    QTest::newRow("Faktor_zwei") << "Faktor_zwei" << QRect(216, 8, 113, 28);
    QTest::newRow("Button1") << "Button1" << QRect(400, 8, 121, 25);
    QTest::newRow("RE") << "RE" << QRect(16, 48, 121, 257);
    QTest::newRow("RE2") << "RE2" << QRect(216, 48, 113, 257);
    QTest::newRow("RE3") << "RE3" << QRect(400, 48, 121, 257);
    // The label sizes itself to its "*"; only its place is designed.
    QTest::newRow("Label1") << "Label1" << QRect(176, 8, 0, 0);
}

void TestRechenblatt::layout()
{
    QFETCH(QString, control);
    QFETCH(QRect, designed);
    Window w;
    QVERIFY(w.ok);
    const auto *widget = w.form.findChild<QWidget *>(control);
    QVERIFY(widget);
    const double scale = w.form.ScaleFactor();
    const QRect g = widget->geometry();
    // Converts pixels back to design units. Rounding matters because scaled positions are whole
    // pixels: at a scale of 1.25 a width of 113 is 141.25, and if it is held as 141, then 141 /
    // 1.25 = 112.8 must come back as 113, where truncation would give 112.
    auto back = [scale](int v) {
        return static_cast<int>(std::lround(v / scale));
    };
    QCOMPARE(back(g.x()), designed.x());
    QCOMPARE(back(g.y()), designed.y());
    // The 0 x 0 size given for Label1 counts as empty and selects the other branch, which asks
    // just that the label is wide enough for its text.
    if (!designed.size().isEmpty()) {
        QCOMPARE(back(g.width()), designed.width());
        QCOMPARE(back(g.height()), designed.height());
    } else {
        QVERIFY(g.width() >= widget->sizeHint().width());
    }
    // Every control keeps its margin inside the client area.
    QVERIFY(QRect(QPoint(0, 0), w.form.size()).contains(g));
}

void TestRechenblatt::tabOrderWrapsAround()
{
    Window w;
    QVERIFY(w.ok);
    // The focus starts in Faktor_eins, so the list begins with the control after it and ends with
    // Faktor_eins itself. The sixth Tab thus proves the wrap from RE3 back to the start, and that
    // Tab moves on from the editable columns instead of being typed into them.
    const QList<QWidget *> order{w.form.Faktor_zwei, w.form.Button1, w.form.RE,
                                 w.form.RE2,         w.form.RE3,     w.form.Faktor_eins};
    for (const QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(static_cast<const QWidget *>(QApplication::focusWidget()), next);
    }
    // The focus is now on the last entry, Faktor_eins, so the way back starts one before it, at
    // RE3, and ends at Faktor_zwei. The two steps after the loop reach Faktor_eins and then wrap
    // backwards to RE3.
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), *it);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), w.form.Faktor_eins);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), w.form.RE3);
}

void TestRechenblatt::hintsAndAccessibleTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Faktor_eins") << "Faktor_eins"
                                 << "1. Faktor"
                                 << "Eingabefeld für den 1. Faktor ( max. 1000 )";
    QTest::newRow("Faktor_zwei") << "Faktor_zwei"
                                 << "2. Faktor"
                                 << "Eingabefeld für den 2. Faktor ( max. 1000 )";
    QTest::newRow("Button1") << "Button1"
                             << "berechnen"
                             << "";
    QTest::newRow("RE") << "RE"
                        << "Halbierungsspalte"
                        << "";
    QTest::newRow("RE2") << "RE2"
                         << "Verdopplungsspalte"
                         << "";
    QTest::newRow("RE3") << "RE3"
                         << "Summenspalte"
                         << "Summations - Feld";
}

void TestRechenblatt::hintsAndAccessibleTexts()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, hint);
    Window w;
    QVERIFY(w.ok);
    auto *widget = w.form.findChild<QWidget *>(control);
    QVERIFY(widget);
    // One expected hint serves twice: the tool tip and the accessible description must be the same
    // text, and both are empty for a control without a hint.
    QCOMPARE(widget->toolTip(), hint);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), hint);
}

void TestRechenblatt::toolkitTextsAreGerman()
{
    Window w;
    QVERIFY(w.ok);
    // What an assistive technology reads before any menu has been opened.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(w.form.Button1);
    // This wording is one of Qt's own translatable texts, so it is German only if a translation is
    // in place before the text is asked for.
    QCOMPARE(button->actionInterface()->localizedActionDescription(
                 QAccessibleActionInterface::pressAction()),
             QStringLiteral("Aktion auslösen"));

    const QStringList editCommands{"Rückgängig", "Wiederherstellen", "Ausschneiden",   "Kopieren",
                                   "Einfügen",   "Löschen",          "Alles auswählen"};
    // The context menu a user opens over a column, the first in this process, and over a field.
    for (QWidget *over : {w.form.RE2->viewport(), static_cast<QWidget *>(w.form.Faktor_eins)}) {
        const QPoint centre = over->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, centre, over->mapToGlobal(centre));
        QCoreApplication::sendEvent(over, &event);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QStringList commands;
        const auto actions = QApplication::activePopupWidget()->actions();
        for (const QAction *action : actions) {
            // Reduces an entry to its bare caption: the shortcut after the tab and the mnemonic
            // marker go, so "&Kopieren\tStrg+C" would become "Kopieren".
            if (!action->isSeparator())
                commands << action->text().section(u'\t', 0, 0).remove(u'&');
        }
        // The captions are collected before the menu closes, since the menu may not outlive that.
        // It is closed before the comparison because a failing QCOMPARE returns at once and would
        // leave the popup open.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(commands, editCommands);
    }
}

void TestRechenblatt::windowStartsOnTheScreen()
{
    // Run on the ordinary test screen, where the designed place fits, and again on a 640 x 480
    // one, where it does not.
    Window w;
    QVERIFY(w.ok);
    const QRect area = w.form.screen()->availableGeometry();
    // The frame as the window system has it, or as the layer assumes it while it has none.
    const QSize outer = w.form.frameGeometry() != w.form.geometry()
                            ? w.form.frameGeometry().size()
                            : w.form.size().grownBy(TForm::DesignFrame);
    const QPoint designed(183, 7);
    QVERIFY(QRect(w.form.pos(), outer).intersects(area));
    if (area.contains(QRect(designed, outer))) {
        QCOMPARE(w.form.pos(), designed);
    } else {
        // QRect::right() and bottom() name the last pixel inside, hence the + 1 for the edge. On a
        // screen 640 wide starting at 0, right() is 639 and the edge 640. The designed place needs
        // at least 183 + 557 = 740, so the width is what does not fit and the frame must end flush
        // with the right edge.
        QVERIFY2(
            area.contains(QRect(w.form.pos(), outer)),
            qPrintable(QStringLiteral("at %1,%2").arg(w.form.pos().x()).arg(w.form.pos().y())));
        // Moved by no more than it takes: an axis that fits keeps its designed place.
        if (outer.height() + designed.y() <= area.bottom() + 1)
            QCOMPARE(w.form.pos().y(), designed.y());
        QCOMPARE(w.form.pos().x(), area.right() + 1 - outer.width());
    }
    // A small screen moves the window but must not shrink it.
    QCOMPARE(w.form.size(), QSize(557, 309));
}

void TestRechenblatt::boxOnTheScreenOfTheWindow()
{
    // With two screens (run again with a second one to the right), the window on the last and
    // the pointer on the first: the box shows where the window is.
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QScreen *windowScreen = screens.back();
    const QRect area = windowScreen->availableGeometry();
    // Built without Window, whose constructor shows the form at once: here it has to be moved to
    // the other screen before it is shown.
    TRechenblatt form;
    form.move(area.topLeft() + QPoint(60, 40));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.screen(), windowScreen);
    // The pointer is put on the first screen so that, with two screens, a box placed by the
    // pointer would fail the test. With a single screen, the centring alone is checked.
    QCursor::setPos(screens.front()->geometry().topLeft() + QPoint(20, 20));

    QTest::keyClick(form.Faktor_eins, Qt::Key_Delete);
    QTest::keyClicks(form.Faktor_eins, QStringLiteral("abc"));
    BoxWatcher watcher;
    QTest::keyClick(form.Faktor_eins, Qt::Key_Tab);
    QCOMPARE(watcher.boxes.size(), 1);
    const QPoint centre = watcher.boxes.front().frame.center();
    // The Manhattan length adds both axes, so 2 allows about one pixel of rounding on each.
    // QRect::center() works in whole pixels: a 640 x 480 area at the origin has its centre at
    // 319,239.
    QVERIFY2((centre - area.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centred at %1,%2, screen centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(area.center().x())
                            .arg(area.center().y())));
}

void TestRechenblatt::tables_data()
{
    // The first two columns hold the text as typed, factor1 and factor2 the numbers it must be
    // read as. An empty product means that no table is expected.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("factor1");
    QTest::addColumn<int>("factor2");
    QTest::addColumn<QString>("product");
    QTest::newRow("2 x 24") << "2"
                            << "24" << 2 << 24 << "48";
    // Halving 3 gives 3 and 1, both odd, so both rows count: -5, then -5 + -10 = -15.
    QTest::newRow("3 x -5, all black") << "3"
                                       << "-5" << 3 << -5 << "-15";
    QTest::newRow("1000 x 1000, ten rows") << "1000"
                                           << "1000" << 1000 << 1000 << "1000000";
    // The dollar sign marks hexadecimal: 3 x 256 + 14 x 16 + 8 = 1000, just at the limit.
    QTest::newRow("$3E8 used as 1000") << "$3E8"
                                       << "7" << 1000 << 7 << "7000";
    // The lowest 32-bit number as second factor: the doublings and sums leave the 32-bit range at
    // once and must still be exact. It also gives the longest numbers for the check that each line
    // fits.
    QTest::newRow("1000 x -2147483648 exact")
        << "1000"
        << "-2147483648" << 1000 << INT32_MIN << "-2147483648000";
    QTest::newRow("first factor 1: nothing") << "1"
                                             << "24" << 1 << 24 << "";
    QTest::newRow("first factor 0: nothing") << "0"
                                             << "24" << 0 << 24 << "";
    QTest::newRow("first factor -5: nothing") << "-5"
                                              << "24" << -5 << 24 << "";
}

void TestRechenblatt::tables()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, factor1);
    QFETCH(int, factor2);
    QFETCH(QString, product);
    Window w;
    QVERIFY(w.ok);
    // Old lines must go, whatever the new table is.
    w.press();
    QVERIFY(!w.form.RE->document()->isEmpty());

    BoxWatcher watcher;
    // After the press the focus is no longer in the field. Giving it back has to select the old
    // text, or the typed digits would be added to it.
    w.form.Faktor_eins->SetFocus();
    QTest::keyClicks(w.form.Faktor_eins, first);
    QTest::keyClick(w.form.Faktor_eins, Qt::Key_Tab);
    QTest::keyClicks(w.form.Faktor_zwei, second);
    w.press();
    QVERIFY(watcher.boxes.isEmpty());
    Window::expectTable(w.form, factor1, factor2);
    // No digit is hidden, however long the number.
    for (const TRichEdit *column : {w.form.RE, w.form.RE2, w.form.RE3})
        QVERIFY2(everyLineFits(column), qPrintable(column->objectName()));

    const QStringList sums = textsOf(w.form.RE3);
    if (product.isEmpty()) {
        QVERIFY(sums.isEmpty());
    } else {
        QVERIFY(sums.size() >= 2);
        // The total stands just above the closing line. For 2 x 24 the sums are a blank, 48 and
        // ====, so index 3 - 2 = 1 holds 48.
        QCOMPARE(sums.at(sums.size() - 2), product);
        QCOMPARE(sums.back(), QStringLiteral("===="));
    }
}

void TestRechenblatt::typedColumnTextIsGoneAfterNextPress()
{
    Window w;
    QVERIFY(w.ok);
    w.press();
    QTest::mouseClick(w.form.RE2->viewport(), Qt::LeftButton);
    QTest::keyClicks(w.form.RE2, QStringLiteral("Notiz"));
    QTest::mouseClick(w.form.RE3->viewport(), Qt::LeftButton);
    QTest::keyClicks(w.form.RE3, QStringLiteral("Notiz"));
    // Proves that the typing arrived; otherwise the comparison after the next press would show
    // nothing.
    QVERIFY(w.form.RE2->toPlainText().contains(QStringLiteral("Notiz")));
    QVERIFY(w.form.RE3->toPlainText().contains(QStringLiteral("Notiz")));
    w.press();
    Window::expectTable(w.form, 149, 24);

    // Undo in a column does not take the table back.
    QTest::mouseClick(w.form.RE3->viewport(), Qt::LeftButton);
    QTest::keyClick(w.form.RE3, Qt::Key_Z, Qt::ControlModifier);
    Window::expectTable(w.form, 149, 24);
}

// The refusals by key, click and touch are the window's cases every platform shares
// (cases/window_cases.cpp); an assistive technology's focus action is Qt's own.
void TestRechenblatt::refusedWhenLeftByAssistiveFocus()
{
    Window w;
    QVERIFY(w.ok);
    w.press();
    TEdit *field = w.form.Faktor_zwei;
    TEdit *other = w.form.Faktor_eins;
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QStringLiteral("abc"));
    const QString otherText = other->text();
    int otherExits = 0;
    other->OnExit = [&otherExits, handler = other->OnExit](TObject *Sender) {
        ++otherExits;
        handler(Sender);
    };

    BoxWatcher watcher;
    accessibleFocus(other);

    QTRY_COMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes.front().text, QString::fromUtf8(fixture::Refusal));
    QCOMPARE(watcher.boxes.front().icon, QMessageBox::NoIcon);
    QCOMPARE(field->text(), QString());
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(!other->hasFocus());
    QCOMPARE(other->selectedText(), QString());
    QCOMPARE(other->text(), otherText);
    QCOMPARE(otherExits, 0);
    // The columns are untouched.
    Window::expectTable(w.form, 149, 24);

    // The emptied field is refused again when left again.
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(watcher.boxes.size(), 2);
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(!other->hasFocus());
}

void TestRechenblatt::refusedPressOnButtonDoesNotCalculate()
{
    Window w;
    QVERIFY(w.ok);
    w.press();
    w.form.Faktor_zwei->SetFocus();
    QTest::keyClicks(w.form.Faktor_zwei, QStringLiteral("abc"));

    BoxWatcher watcher(BoxWatcher::Close::ClickOk);
    w.press();
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes.front().text, QString::fromUtf8(fixture::Refusal));
    QTRY_VERIFY(w.form.Faktor_zwei->hasFocus());
    // No conversion error follows: the press that was refused did not reach the button.
    Window::expectTable(w.form, 149, 24);
}

void TestRechenblatt::acceptedWhenLeaving_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("1000") << "1000";
    QTest::newRow("-7") << "-7";
    QTest::newRow("leading space") << " 12";
    // Accepting a text does not rewrite it: the field must still show $3E8, not 1000.
    QTest::newRow("$3E8") << "$3E8";
    QTest::newRow("-2147483648") << "-2147483648";
}

void TestRechenblatt::acceptedWhenLeaving()
{
    QFETCH(QString, text);
    Window w;
    QVERIFY(w.ok);
    QTest::keyClick(w.form.Faktor_eins, Qt::Key_Delete);
    QTest::keyClicks(w.form.Faktor_eins, text);
    BoxWatcher watcher;
    QTest::keyClick(w.form.Faktor_eins, Qt::Key_Tab);
    QTRY_VERIFY(w.form.Faktor_zwei->hasFocus());
    QCOMPARE(w.form.Faktor_zwei->selectedText(), QStringLiteral("24"));
    QVERIFY(watcher.boxes.isEmpty());
    QCOMPARE(w.form.Faktor_eins->text(), text);
}

void TestRechenblatt::closingRunsNoCheck()
{
    Window w;
    QVERIFY(w.ok);
    QTest::keyClick(w.form.Faktor_eins, Qt::Key_Delete);
    QTest::keyClicks(w.form.Faktor_eins, QStringLiteral("abc"));
    BoxWatcher watcher;
    QVERIFY(w.form.close());
    // Gives a check that was merely postponed by the closing time to open its box, so that the
    // empty list below means something.
    QTest::qWait(50);
    QVERIFY(watcher.boxes.isEmpty());
    QCOMPARE(w.form.Faktor_eins->text(), QStringLiteral("abc"));
}

int main(int argc, char *argv[])
{
    // The window is tested inside the application object the program starts, with its start-up.
    vcl::TApplication app(argc, argv);
    // Fixes the logical resolution at 96 dpi, so that font sizes in pixels do not vary with the
    // screen settings of the machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Comes before the first window is built, so that each test sees the application as it is
    // after start-up.
    app.Initialize();
    TestRechenblatt test;
    // The result becomes the exit code, which is zero only when no test failed.
    return QTest::qExec(&test, argc, argv);
}
#include "test_rechenblatt.moc"

void TestRechenblatt::screenReaderHearsWhichRowsDoNotCount()
{
    Window w;
    QVERIFY(w.ok);
    w.press();
    // Each line of a row that does not count says so, in every column; the rest as shown.
    const QString notCounting = QStringLiteral("zählt nicht");
    QStringList halving, doubling, sums;
    const auto rows = calc::BuildHalvingTable(149, 24);
    for (const calc::THalvingRow &row : rows) {
        const QString remark = row.Counts ? QString() : QStringLiteral(", ") + notCounting;
        halving << QString::number(row.Halved) + remark;
        doubling << QString::number(row.Doubled) + remark;
        sums << (row.Counts ? QString::number(row.Sum) : notCounting);
    }
    sums << QStringLiteral("====");
    QCOMPARE(spokenText(w.form.RE), halving.join(u'\n') + u'\n');
    QCOMPARE(spokenText(w.form.RE2), doubling.join(u'\n') + u'\n');
    QCOMPARE(spokenText(w.form.RE3), sums.join(u'\n') + u'\n');
    // The visible text is the handler's alone.
    QCOMPARE(w.form.RE->toPlainText(), QStringLiteral("149\n74\n37\n18\n9\n4\n2\n1\n"));

    // A line the user types into a column is heard as typed.
    w.form.RE2->Clear();
    QCOMPARE(spokenText(w.form.RE2), QString());
}

void TestRechenblatt::screenReaderKeepsCaretAndColoursOfTheLines()
{
    Window w;
    QVERIFY(w.ok);
    w.press();
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(w.form.RE)->textInterface();
    const QString spoken = spokenText(w.form.RE);
    const int line74 = static_cast<int>(spoken.indexOf(QStringLiteral("74, zählt nicht")));
    const int line37 = static_cast<int>(spoken.indexOf(QStringLiteral("\n37\n"))) + 1;

    // The caret where the column has it, in the screen reader's offsets, and back.
    QTextCursor cursor = w.form.RE->textCursor();
    cursor.setPosition(7); // before "37" as shown
    w.form.RE->setTextCursor(cursor);
    QCOMPARE(text->cursorPosition(), line37);
    int start = -1, end = -1;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
             QStringLiteral("37\n"));
    // A place inside a remark is the end of its line.
    text->setCursorPosition(line74 + 8);
    QCOMPARE(w.form.RE->textCursor().position(), 6);

    // Each line's colour over the whole line and its remark; the first line's from its start.
    QCOMPARE(text->attributes(0, &start, &end), QStringLiteral("color:rgb(0,0,0);"));
    QCOMPARE(start, 0);
    QCOMPARE(end, 3);
    QCOMPARE(text->attributes(line74 + 5, &start, &end), QStringLiteral("color:rgb(255,0,0);"));
    QCOMPARE(start, line74);
    QCOMPARE(end, line74 + 15);
}

void TestRechenblatt::windowIsAFrameNamedByItsCaption()
{
    Window w;
    QVERIFY(w.ok);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w.form);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), w.form.windowTitle());
    QVERIFY(window->text(QAccessible::Name).startsWith(u"Multiplizieren durch Halbieren"));
}

void TestRechenblatt::pressTellsTheTable_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("worked example")
        << "149"
        << "24" << QStringList{QStringLiteral("Tabelle berechnet: 8 Zeilen, Ergebnis 3576.")};
    QTest::newRow("one row less than two")
        << "2"
        << "24" << QStringList{QStringLiteral("Tabelle berechnet: 2 Zeilen, Ergebnis 48.")};
    QTest::newRow("no table") << "1"
                              << "24" << QStringList{QStringLiteral("Die Tabelle ist leer.")};
    // The error box says what went wrong; nothing else is told.
    QTest::newRow("no integer") << ""
                                << "24" << QStringList{};
}

void TestRechenblatt::pressTellsTheTable()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, told);
    Window w;
    QVERIFY(w.ok);
    // The button has the focus; the texts are set behind the refusal's back, and the handler is
    // run through the button as the layer runs it.
    w.press();
    w.form.Faktor_eins->SetText(first);
    w.form.Faktor_zwei->SetText(second);
    BoxWatcher boxes;
    AnnouncementLog log;
    w.form.Button1->click();
    QCOMPARE(log.said, told);
    // Twice the same is told twice.
    if (!told.isEmpty()) {
        w.form.Button1->click();
        QCOMPARE(log.said, told + told);
    }
    // Nothing of it takes the focus from the button (after an error box, once the window is
    // active again).
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.form.Button1));
}
