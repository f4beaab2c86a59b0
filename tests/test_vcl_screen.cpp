// Tests of the platform layer: the layout on the screen, its fonts, the columns under a dark
// scheme, keeping on screen.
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

class TestVclScreen : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void layoutFollowsFontHeight();
    void controlFontsScaledOnce();
    void columnsStayLightUnderDarkPalette();

    void keepOnScreen_data();
    void keepOnScreen();
};

void TestVclScreen::cleanup()
{
    QCOMPARE(leftOverWindow(), QString());
}

void TestVclScreen::layoutFollowsFontHeight()
{
    // Whatever font stands in for the designed one, the layout follows its height over 13.
    const ProbeForm designed;
    const double factor = QFontMetrics(designed.font()).height() / double(TForm::DesignTextHeight);
    QCOMPARE(designed.ScaleFactor(), factor);
    QCOMPARE(designed.second->geometry(), QRect(qRound(10 * factor), qRound(50 * factor),
                                                qRound(100 * factor), qRound(26 * factor)));

    // A bigger form font: positions, sizes and the controls' own fonts grow with its height.
    const ProbeForm big(QFont(QStringLiteral("MS Sans Serif"), 16));
    const double scale = QFontMetrics(big.font()).height() / double(TForm::DesignTextHeight);
    QVERIFY(scale > 1.5 * factor);
    QCOMPARE(big.ScaleFactor(), scale);
    QCOMPARE(big.second->geometry(), QRect(qRound(10 * scale), qRound(50 * scale),
                                           qRound(100 * scale), qRound(26 * scale)));
    QCOMPARE(big.size(), QSize(qRound(320 * scale), qRound(220 * scale)));
    // A control without a font of its own keeps following the form's.
    QCOMPARE(big.first->font(), big.font());
    // The text still fits its field.
    QVERIFY(big.first->height() >= big.first->sizeHint().height());
}

void TestVclScreen::controlFontsScaledOnce()
{
    // The column's 12 points are 16 pixels on the designed screen; on any screen they end up
    // that many times the layout's factor, and not the screen's pixels per inch once more.
    // (Run again with a 192 dpi screen and the toolkit's own scaling off.)
    for (const int formPoints : {8, 16}) {
        const ProbeForm form(QFont(QStringLiteral("MS Sans Serif"), formPoints));
        const double expected = 16 * form.ScaleFactor();
        const int pixels = QFontInfo(form.column->font()).pixelSize();
        QVERIFY2(std::abs(pixels - expected) <= 1.5,
                 qPrintable(QStringLiteral("%1 px for %2 expected, at %3 dpi")
                                .arg(pixels)
                                .arg(expected)
                                .arg(form.logicalDpiY())));
    }
}

void TestVclScreen::columnsStayLightUnderDarkPalette()
{
    const QPalette light = QApplication::palette();
    TRichEdit column(nullptr);
    QCOMPARE(column.palette().color(QPalette::Base), light.color(QPalette::Base));

    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    QApplication::setPalette(dark);
    QCOMPARE(column.palette().color(QPalette::Base).lightness(), 255);
    QCOMPARE(column.palette().color(QPalette::Text), QColor(Qt::black));
    TRichEdit newColumn(nullptr);
    QCOMPARE(newColumn.palette().color(QPalette::Base).lightness(), 255);

    QApplication::setPalette(light);
    QCOMPARE(column.palette().color(QPalette::Base), light.color(QPalette::Base));
}

void TestVclScreen::keepOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("placed");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("fits: stays as designed") << QRect(183, 7, 565, 336) << screen << QPoint(183, 7);
    QTest::newRow("too far right: moved left just enough")
        << QRect(183, 7, 565, 336) << QRect(0, 0, 640, 480) << QPoint(75, 7);
    QTest::newRow("too far down: moved up just enough")
        << QRect(183, 300, 565, 336) << QRect(0, 0, 1024, 600) << QPoint(183, 264);
    QTest::newRow("wider than the area: its left edge")
        << QRect(183, 7, 565, 336) << QRect(0, 0, 512, 384) << QPoint(0, 7);
    QTest::newRow("higher than the area: its top edge")
        << QRect(20, 7, 565, 336) << QRect(0, 0, 1024, 300) << QPoint(20, 0);
    QTest::newRow("above and left of the area: moved in")
        << QRect(-40, -10, 565, 336) << QRect(0, 30, 1024, 738) << QPoint(0, 30);
    QTest::newRow("an area that does not start at the origin")
        << QRect(1900, 7, 565, 336) << QRect(1024, 0, 1280, 1024) << QPoint(1739, 7);
    QTest::newRow("exactly as wide as the area")
        << QRect(10, 7, 640, 336) << QRect(0, 0, 640, 480) << QPoint(0, 7);
}

void TestVclScreen::keepOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, placed);
    QCOMPARE(KeepOnScreen(frame, area), placed);
}

QTEST_MAIN(TestVclScreen)
#include "test_vcl_screen.moc"
