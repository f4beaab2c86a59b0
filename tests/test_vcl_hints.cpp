// Tests of the platform layer: the hints.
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

namespace {

// The hint label, while one is shown.
bool hintShown()
{
    return QToolTip::isVisible();
}

} // namespace

class TestVclHints : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void hintShownAfterPauseAndOnlyWithText();
    void hintWaitsForThePointerToRest();
    void hintAppearsWhereThePointerRests();
    void hintComesWhenPointerEntersWithoutMoving();
    void keyHidesHint();
};

void TestVclHints::cleanup()
{
    QCOMPARE(leftOverWindow(), QString());
}

void TestVclHints::hintShownAfterPauseAndOnlyWithText()
{
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QElapsedTimer timer;
    timer.start();
    QTest::mouseMove(form.first);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(timer.elapsed() >= TForm::HintPause - 50);
    QCOMPARE(QToolTip::text(), QStringLiteral("Erstes Feld"));
    timer.restart();
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2 * TForm::HintHidePause);
    // Seen from here, the hint may have come up a poll or two before it was noticed.
    QVERIFY2(timer.elapsed() >= TForm::HintHidePause - 500,
             qPrintable(QString::number(timer.elapsed())));

    // A column's hint is shown over its viewport, which covers nearly all of it.
    QTest::mouseMove(form.column->viewport());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Spalte"));

    // A control without a hint shows none, and leaving a control hides its hint.
    QTest::mouseMove(form.button);
    QTRY_VERIFY(!QToolTip::isVisible());
    QTest::qWait(2 * TForm::HintPause);
    QVERIFY(!QToolTip::isVisible());
}

void TestVclHints::hintWaitsForThePointerToRest()
{
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::mouseMove(form.first, QPoint(10, 10));
    QTest::qWait(TForm::HintPause * 3 / 5);
    QElapsedTimer sinceLastMove;
    sinceLastMove.start();
    QTest::mouseMove(form.first, QPoint(20, 12));
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(sinceLastMove.elapsed() >= TForm::HintPause - 50,
             "the wait must start again with every move");
}

void TestVclHints::hintAppearsWhereThePointerRests()
{
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Where the toolkit believes the cursor is need not be where the pointer's events say it is:
    // on Wayland it is where the last press happened. Here it stays far off; the moves below
    // come as the window system's events.
    const QPoint farOff(790, 590);
    QVERIFY(!form.frameGeometry().contains(farOff));
    QCursor::setPos(farOff);
    const QPoint rest(30, 12);
    const QPoint globalRest = form.first->mapToGlobal(rest);
    QTest::mouseMove(form.first, rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QCursor::pos(), farOff);

    const auto widgets = QApplication::topLevelWidgets();
    const auto tip = std::find_if(widgets.cbegin(), widgets.cend(), [](const QWidget *w) {
        return w->inherits("QTipLabel") && w->isVisible();
    });
    QVERIFY(tip != widgets.cend());
    const QPoint offset = (*tip)->geometry().topLeft() - globalRest;
    QVERIFY2(offset.manhattanLength() < 48,
             qPrintable(
                 QStringLiteral("hint at %1,%2 from the pointer").arg(offset.x()).arg(offset.y())));
}

void TestVclHints::hintComesWhenPointerEntersWithoutMoving()
{
    // A pointer that jumps into the window brings only its position, with no move after it.
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QPoint rest = form.first->geometry().center();
    QEnterEvent enter(rest, rest, form.mapToGlobal(rest));
    QCoreApplication::sendEvent(form.windowHandle(), &enter);
    QTRY_VERIFY(hintShown());
    QCOMPARE(QToolTip::text(), QStringLiteral("Erstes Feld"));
    QToolTip::hideText();
}

void TestVclHints::keyHidesHint()
{
    ProbeForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseMove(form.first);
    QTRY_VERIFY(hintShown());
    QElapsedTimer sinceKey;
    sinceKey.start();
    // As the window system delivers a key: to the window first.
    QTest::keyClick(form.windowHandle(), Qt::Key_End);
    QTRY_VERIFY_WITH_TIMEOUT(!hintShown(), TForm::HintHidePause);
    QVERIFY2(sinceKey.elapsed() < TForm::HintHidePause / 2,
             qPrintable(QString::number(sinceKey.elapsed())));
}

QTEST_MAIN(TestVclHints)
#include "test_vcl_hints.moc"
