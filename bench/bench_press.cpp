// Qt Test benchmarks of the window's handlers on the offscreen platform.
#include "calc/factor_check.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <QTest>

class BenchPress : public QObject
{
    Q_OBJECT

private slots:
    void pressFor1000x1000();
    void checkOfHugeText();
};

void BenchPress::pressFor1000x1000()
{
    TRechenblatt form;
    form.Faktor_eins->SetText(QStringLiteral("1000"));
    form.Faktor_zwei->SetText(QStringLiteral("1000"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QBENCHMARK
    {
        form.Button1->click();
    }
    QCOMPARE(form.RE3->document()->blockCount(), 12);
}

void BenchPress::checkOfHugeText()
{
    // What leaving a field costs before the refusal when 30,000 digits were pasted into it.
    const QString text(30000, u'9');
    bool accepted = true;
    QBENCHMARK
    {
        const QByteArray bytes = text.toUtf8();
        accepted = calc::CheckFactorText(std::string_view(bytes.constData(), bytes.size()));
    }
    QVERIFY(!accepted);
}

QTEST_MAIN(BenchPress)
#include "bench_press.moc"
