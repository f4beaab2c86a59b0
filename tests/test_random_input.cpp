// Drives the real window with random input and checks after every step that it kept its footing.
#include "boxwatcher.h"
#include "support.h"

#include "calc/factor_check.h"
#include "calc/halving_table.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"
#include "worked_example.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QTest>

#include <algorithm>
#include <random>

using namespace vcl;

namespace {

// The parsers in calc are given bytes, the fields hold QString. As UTF-8 a typed "ä" reaches them
// as two bytes that are not digits.
std::string bytesOf(const QString &text)
{
    return text.toUtf8().toStdString();
}

// The columns a press shows for the two field texts, as the calculation makes them.
QStringList expectedColumn(const TRechenblatt &form, int column)
{
    const auto f1 = calc::ParseIntText(bytesOf(form.Faktor_eins->text()));
    const auto f2 = calc::ParseIntText(bytesOf(form.Faktor_zwei->text()));
    QStringList lines;
    // With a text that is no integer all three columns are expected empty, not left as they were.
    if (!f1 || !f2)
        return lines;
    // For 149 and 24 this gives eight rows, so column 2 has nine lines: a sum or an empty string
    // for each row, the last sum 3576, then "====". The empty strings keep the sums level with
    // their rows. A first factor of 1 gives no rows, and then the closing line is left out too.
    const auto rows = calc::BuildHalvingTable(*f1, *f2);
    for (const auto &row : rows) {
        if (column == 0)
            lines << QString::number(row.Halved);
        else if (column == 1)
            lines << QString::number(row.Doubled);
        else
            lines << (row.Counts ? QString::number(row.Sum) : QString());
    }
    if (column == 2 && !rows.empty())
        lines << QStringLiteral("====");
    return lines;
}

// Plays random steps against one window and reports the first broken rule.
class RandomUser
{
public:
    RandomUser(TRechenblatt &form, unsigned seed) : m_form(form), m_random(seed)
    {
        // The old handler is copied into the lambda before the assignment replaces it, so a press
        // still calculates. The count goes up first and therefore includes a press whose handler
        // fails. The lambda holds this, so the object must stay where it is while the button can
        // be clicked.
        form.Button1->OnClick = [this, handler = form.Button1->OnClick](TObject *Sender) {
            ++m_presses;
            handler(Sender);
        };
    }

    QStringList steps;
    int boxes = 0;
    int presses() const { return m_presses; }

    // Plays one step; returns what went wrong after it, or nothing.
    QString step(BoxWatcher &watcher)
    {
        // Comparing the count catches a press however it came about: by mouse, by touch or by
        // Space on the focused button.
        const int before = m_presses;
        play(watcher);
        // For a run that hangs, RANDOM_INPUT_TRACE=1 prints every step as it is played.
        if (qEnvironmentVariableIsSet("RANDOM_INPUT_TRACE"))
            qInfo("%s", qPrintable(steps.back()));
        boxes += static_cast<int>(watcher.boxes.size());
        return check(watcher, m_presses != before);
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. Every draw moves the generator on: adding,
    // removing or reordering calls changes all the later steps of a seed. The distribution's
    // algorithm belongs to the standard library, so another library can play other steps for the
    // same seed.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QString token()
    {
        // Pieces that join up over several steps: "$" or "0x" followed by "a" makes a hexadecimal
        // number, "-" followed by "7" a negative one. 1000 and 1001 lie on either side of the
        // largest factor the hints allow.
        static const char *const tokens[] = {"0", "1", "7", "9", "12", "149", "1000", "1001",
                                             "-", "+", "$", "x", "X",  "0x",  "3E8",  "a",
                                             "F", " ", ".", ",", "e",  "ä"};
        // One token in twelve is a run of 10 to 49 digits. Ten digits may still fit 32 bits, the
        // longer runs do so only with enough leading zeros.
        if (pick(12) == 0) {
            QString digits;
            const int length = 10 + pick(40);
            for (int i = 0; i < length; ++i)
                digits += QChar(u'0' + pick(10));
            return digits;
        }
        return QString::fromUtf8(tokens[pick(std::size(tokens))]);
    }

    QWidget *focused() const
    {
        // The application has no focus widget while none of its windows is active, for instance
        // just after a box has closed. The form still remembers which of its controls had the
        // focus.
        QWidget *w = QApplication::focusWidget();
        return w ? w : m_form.focusWidget();
    }

    void play(BoxWatcher &watcher)
    {
        // Chosen before the event is sent, because a refusal box opens and is closed again while
        // that event is being handled.
        watcher.how = static_cast<BoxWatcher::Close>(pick(3));
        // A column's mouse events go to its viewport, not to the scroll area around it. The names
        // below must keep the same order, as one index serves both arrays.
        QWidget *targets[] = {m_form.Faktor_eins,    m_form.Faktor_zwei,    m_form.Button1,
                              m_form.Label1,         m_form.RE->viewport(), m_form.RE2->viewport(),
                              m_form.RE3->viewport()};
        static const char *const names[] = {"Faktor_eins", "Faktor_zwei", "Button1", "Label1",
                                            "RE",          "RE2",         "RE3"};
        const int target = pick(std::size(targets));
        // Cases that share a body come up twice as often. Button1 gets a plain left click in 2/14
        // x 1/7 + 1/14 of the steps, about nine in a hundred, so that enough tables are
        // calculated.
        switch (pick(14)) {
        case 0:
        case 1:
            steps << QStringLiteral("click %1").arg(QLatin1String(names[target]));
            QTest::mouseClick(targets[target], Qt::LeftButton);
            break;
        case 2:
            steps << QStringLiteral("click Button1");
            QTest::mouseClick(m_form.Button1, Qt::LeftButton);
            break;
        case 3:
            steps << QStringLiteral("Tab");
            QTest::keyClick(focused(), Qt::Key_Tab);
            break;
        case 4:
            steps << QStringLiteral("Shift+Tab");
            QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case 5:
        case 6: {
            const QString text = token();
            steps << QStringLiteral("type \"%1\"").arg(text);
            // keyClicks derives the key from an ASCII character, so the umlaut is sent with its
            // key and its text spelled out.
            if (text == QStringLiteral("ä"))
                QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_Adiaeresis, text,
                                    Qt::NoModifier);
            else
                QTest::keyClicks(focused(), text);
            break;
        }
        case 7: {
            static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home,
                                           Qt::Key_End,       Qt::Key_Space,  Qt::Key_Return};
            const Qt::Key key = keys[pick(std::size(keys))];
            steps << QStringLiteral("key %1").arg(QKeySequence(key).toString());
            QTest::keyClick(focused(), key);
            break;
        }
        case 8:
            steps << QStringLiteral("Ctrl+A");
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            break;
        case 9:
            // Empties a field in one step, a state that single deletions would seldom reach and
            // that is refused when the field is left.
            steps << QStringLiteral("Ctrl+A, Backspace");
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(focused(), Qt::Key_Backspace);
            break;
        case 10: {
            static const Qt::MouseButton buttons[] = {Qt::RightButton, Qt::MiddleButton};
            const Qt::MouseButton button = buttons[pick(std::size(buttons))];
            if (pick(2) == 0) {
                steps << QStringLiteral("double click %1").arg(QLatin1String(names[target]));
                QTest::mouseDClick(targets[target], Qt::LeftButton);
            } else {
                steps << QStringLiteral("%1 click %2")
                             .arg(button == Qt::RightButton ? "right" : "middle")
                             .arg(QLatin1String(names[target]));
                QTest::mouseClick(targets[target], button);
                // A right click opens a context menu; the user dismisses it.
                if (QWidget *popup = QApplication::activePopupWidget())
                    QTest::keyClick(popup, Qt::Key_Escape);
            }
            break;
        }
        case 11:
            steps << QStringLiteral("touch tap %1").arg(QLatin1String(names[target]));
            touchTap(targets[target]);
            break;
        case 12: {
            static const char *const drops[] = {"5000", "7", "abc", "===="};
            const QString text = QString::fromLatin1(drops[pick(std::size(drops))]);
            steps << QStringLiteral("drop \"%1\" onto %2").arg(text, QLatin1String(names[target]));
            dropText(targets[target], text);
            break;
        }
        case 13: {
            QWidget *control = targets[target];
            // For a column the focus is asked of the scroll area, since the target in the list is
            // only its viewport.
            if (auto *area = qobject_cast<QAbstractScrollArea *>(control->parentWidget()))
                control = area;
            steps << QStringLiteral("accessibility focus on %1").arg(QLatin1String(names[target]));
            accessibleFocus(control);
            // The request is judged once the toolkit has finished with it.
            QCoreApplication::processEvents();
            break;
        }
        }
    }

    // The window must be active before the rest is judged, and the first broken rule ends the
    // check. The table is compared last.
    QString check(const BoxWatcher &watcher, bool pressed)
    {
        // Wait for a box just closed to hand the keyboard back.
        if (!QTest::qWaitFor([&] { return m_form.isActiveWindow(); }, 1000))
            return QStringLiteral("the window did not get the keyboard back");
        if (watcher.mostOpen > 1)
            return QStringLiteral("two boxes were open at once");
        const auto odd =
            std::find_if(watcher.boxes.cbegin(), watcher.boxes.cend(), [](const SeenBox &box) {
                // Only the refusal is allowed. A conversion error would mean that a press got
                // through with a text the field should not have been left with.
                return box.text != QString::fromUtf8(fixture::Refusal);
            });
        if (odd != watcher.boxes.cend())
            return QStringLiteral("unexpected box: ") + odd->text;
        // The field with the focus may hold half-typed text; the other must hold an acceptable
        // factor. The form's own focus widget is asked, which is known even while the window is
        // inactive.
        for (const TEdit *field : {m_form.Faktor_eins, m_form.Faktor_zwei}) {
            if (m_form.focusWidget() != field && !calc::CheckFactorText(bytesOf(field->text())))
                return QStringLiteral("%1 left holding \"%2\"")
                    .arg(field->objectName(), field->text());
        }
        // Only straight after a press do the columns have to match the fields. Later steps may
        // change a field or type into RE2 and RE3.
        if (pressed) {
            // The order gives the column number for expectedColumn: 0 halved, 1 doubled, 2 sums.
            const TRichEdit *columns[] = {m_form.RE, m_form.RE2, m_form.RE3};
            for (int c = 0; c < 3; ++c) {
                if (textsOf(columns[c]) != expectedColumn(m_form, c))
                    return QStringLiteral("%1 shows a wrong table: %2")
                        .arg(columns[c]->objectName(), textsOf(columns[c]).join(u'|'));
            }
        }
        return {};
    }

    TRechenblatt &m_form;
    std::mt19937 m_random;
    int m_presses = 0;
};

} // namespace

class TestRandomInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(leftOverWindow(), QString()); }
    void randomSteps_data();
    void randomSteps();
    void pastedHugeTextIsRefused();
};

void TestRandomInput::randomSteps_data()
{
    QTest::addColumn<unsigned>("seed");
    for (const unsigned seed : {1U, 2U, 3U, 4U, 5U, 20261215U})
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomInput::randomSteps()
{
    QFETCH(unsigned, seed);
    // An unset, unreadable or negative value counts as not above 0 and gives 1000 steps.
    const int stepCount = qEnvironmentVariableIntValue("RANDOM_INPUT_STEPS") > 0
                              ? qEnvironmentVariableIntValue("RANDOM_INPUT_STEPS")
                              : 1000;
    TRechenblatt form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    RandomUser user(form, seed);
    for (int i = 0; i < stepCount; ++i) {
        // A new watcher for each step, so that its boxes and the most open at once belong to that
        // step alone.
        BoxWatcher watcher;
        const QString broken = user.step(watcher);
        if (!broken.isEmpty()) {
            // Lists all the steps so far, since the cause may lie well before the step that
            // failed.
            QFAIL(qPrintable(QStringLiteral("seed %1, after step %2: %3\nsteps:\n  %4")
                                 .arg(seed)
                                 .arg(i + 1)
                                 .arg(broken, user.steps.join(QStringLiteral("\n  ")))));
        }
    }
    qInfo("seed %u: %d steps, %d presses went through, %d refusals", seed, stepCount,
          user.presses(), user.boxes);
    // A run that never refused or never calculated would prove little.
    QVERIFY(user.presses() > 0);
    QVERIFY(user.boxes > 0);
}

void TestRandomInput::pastedHugeTextIsRefused()
{
    TRechenblatt form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(form.Faktor_eins->hasFocus());

    // Below the 32767 characters a QLineEdit takes by default, so nothing is cut off. The size is
    // exactly 30000 afterwards only because the paste replaces the selected start text.
    QApplication::clipboard()->setText(QString(30000, u'9'));
    QTest::keyClick(form.Faktor_eins, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.Faktor_eins->text().size(), 30000);

    // Must exist before the Tab, which opens the box and returns only once it is closed.
    BoxWatcher watcher;
    QTest::keyClick(form.Faktor_eins, Qt::Key_Tab);
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes.front().text, QString::fromUtf8(fixture::Refusal));
    QCOMPARE(form.Faktor_eins->text(), QString());
    QTRY_VERIFY(form.Faktor_eins->hasFocus());
}

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// below it.
QTEST_MAIN(TestRandomInput)
#include "test_random_input.moc"
