// Tests of the platform layer: the boxes, an exception that leaves a handler, the title.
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

// Checks the message boxes, the handling of an exception that leaves an event handler, and the
// title made from a file name. ShowMessage returns only once its box is closed, so whatever
// inspects and closes the box, a BoxWatcher or a polling timer, must be set up before the call and
// works from the event loop while the call waits. The results are compared afterwards. The title
// tests need no window and call TitleFromFileName directly on rows of a table.
class TestVclDialogs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void showMessageBox_data();
    void showMessageBox();
    void boxButtonHasNoIconAndBoxCannotStayMinimised();
    void exceptionLeavingHandlerShowsErrorBox();
    void titleFromFileName_data();
    void titleFromFileName();
};

void TestVclDialogs::cleanup()
{
    QCOMPARE(leftOverWindow(), QString());
}

// Qt Test pairs this with showMessageBox by its name and runs that test once per row, so each way
// of closing gets a fresh box.
void TestVclDialogs::showMessageBox_data()
{
    QTest::addColumn<BoxWatcher::Close>("how");
    QTest::newRow("closed by Enter") << BoxWatcher::Close::Enter;
    QTest::newRow("closed by Esc") << BoxWatcher::Close::Escape;
    QTest::newRow("closed by a click on OK") << BoxWatcher::Close::ClickOk;
}

void TestVclDialogs::showMessageBox()
{
    QFETCH(BoxWatcher::Close, how);
    // Has to exist before ShowMessage, which would otherwise wait for a box that nobody closes.
    BoxWatcher watcher(how);
    ShowMessage(QStringLiteral("Bitte nur Zahlen <= 1000 eingeben"));
    QCOMPARE(watcher.boxes.size(), 1);
    const SeenBox &box = watcher.boxes.front();
    QCOMPARE(box.text, QStringLiteral("Bitte nur Zahlen <= 1000 eingeben"));
    QCOMPARE(box.title, QStringLiteral("test_vcl_dialogs"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
}

namespace {

// A style that puts icons on a dialog's buttons, as some desktop themes do.
class ButtonsWithIcons : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only this hint is overridden; all others go to the base style, so the box looks and
        // behaves as usual apart from the icons.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void TestVclDialogs::boxButtonHasNoIconAndBoxCannotStayMinimised()
{
    // The application owns the style and deletes it when the next one is set.
    const QString styleName = QApplication::style()->name();
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    QApplication::setStyle(new ButtonsWithIcons);
    // Runs on every way out, including the early return of a failed QVERIFY, so later tests do not
    // inherit the icon style.
    auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(styleName); });
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

    bool okHadIcon = true;
    // The flags start at the values that fail the test, so a poll that never finds the box cannot
    // pass.
    bool minimised = false;
    bool cameBack = false;
    QElapsedTimer sinceMinimised;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The poll goes through stages: the first tick that sees the box reads the icon and
        // minimises it, and later ticks wait for it to come back.
        if (!minimised) {
            okHadIcon = !box->button(QMessageBox::Ok)->icon().isNull();
            // What a window manager's minimise button does to the box.
            box->setWindowState(Qt::WindowMinimized);
            minimised = true;
            sinceMinimised.start();
        } else if (!box->isMinimized()) {
            cameBack = true;
            QTest::keyClick(box, Qt::Key_Return);
        } else if (sinceMinimised.elapsed() > 2000) {
            // Gives up after two seconds. Closing the box lets ShowMessage return, so the test
            // fails on cameBack and does not hang.
            box->reject();
        }
    });
    // Started before ShowMessage, whose event loop then delivers the ticks.
    poll.start(5);
    ShowMessage(QStringLiteral("Bitte nur Zahlen <= 1000 eingeben"));
    QVERIFY(minimised);
    QVERIFY(!okHadIcon);
    QVERIFY(cameBack);
}

void TestVclDialogs::exceptionLeavingHandlerShowsErrorBox()
{
    BoxWatcher watcher;
    bool after = false;
    // CallHandler reports the failure by returning false, after the box has been shown and closed;
    // the exception does not reach the test.
    const bool finished = CallHandler([&] {
        throw EConvertError(QStringLiteral("'x' ist kein gültiger Integerwert"));
        after = true; // NOLINT: shows that the handler is abandoned
    });
    QVERIFY(!finished);
    QVERIFY(!after);
    QCOMPARE(watcher.boxes.size(), 1);
    // The thrown text has no full stop; the box adds it, because the text ends in a letter.
    QCOMPARE(watcher.boxes.front().text, QStringLiteral("'x' ist kein gültiger Integerwert."));
    QCOMPARE(watcher.boxes.front().icon, QMessageBox::Critical);
    QCOMPARE(watcher.boxes.front().title, QStringLiteral("test_vcl_dialogs"));
    QCOMPARE(watcher.boxes.front().buttons, QStringList{QStringLiteral("OK")});

    // Through a real button: the exception never unwinds through the toolkit's signal code, so
    // what else listens to the click still hears it.
    TButton button(nullptr);
    // A plain standard exception this time, to show that handling is not limited to the library's
    // own exception types.
    button.OnClick = [](TObject *) {
        throw std::runtime_error("kaputt");
    };
    bool heardAfter = false;
    QObject::connect(&button, &QAbstractButton::clicked, &button, [&] { heardAfter = true; });
    button.click();
    // The watcher from the first half is still alive and keeps its list, so this is the second
    // box.
    QCOMPARE(watcher.boxes.size(), 2);
    QCOMPARE(watcher.boxes.back().text, QStringLiteral("kaputt."));
    QVERIFY(heardAfter);
}

void TestVclDialogs::titleFromFileName_data()
{
    // The literals below are stored as QString, decoded from UTF-8, which is what lets the umlaut
    // row work.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/rechenblatt"
                           << "rechenblatt";
    QTest::newRow("first character kept") << "/opt/Rechenblatt"
                                          << "Rechenblatt";
    QTest::newRow("rest lower case") << "RECHENBLATT"
                                     << "Rechenblatt";
    QTest::newRow("cut before the first dot") << "/x/Rechen.Blatt.exe"
                                              << "Rechen";
    // The folder is removed before the dot is looked for, so the dot in "a.b" cuts nothing.
    QTest::newRow("dot in a directory") << "/home/a.b/rechenblatt"
                                        << "rechenblatt";
    QTest::newRow("leading dot") << "/tmp/.hidden"
                                 << "";
    // "Ü" is the first character and is kept; only "BUNG" is lowered.
    QTest::newRow("umlaut") << "ÜBUNG"
                            << "Übung";
    // Only "/" separates here, so the name is "A\B": its "A" is kept and its "B" lowered.
    QTest::newRow("a backslash is part of a Linux file name") << "/x/A\\B"
                                                              << "A\\b";
}

void TestVclDialogs::titleFromFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(TitleFromFileName(fileName), title);
}

QTEST_MAIN(TestVclDialogs)
#include "test_vcl_dialogs.moc"
