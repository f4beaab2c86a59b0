// What the widget tests read off the screen: the lines of a column, and windows left open.
#include "support.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>

char *toString(const Line &line)
{
    return QTest::toString(line.text + u' ' + line.colour.name());
}

QList<Line> linesOf(const QTextEdit *edit)
{
    QList<Line> lines;
    for (QTextBlock b = edit->document()->begin(); b.isValid() && b.next().isValid();
         b = b.next()) {
        QColor colour;
        if (b.length() > 1) {
            const auto fragment = b.begin().fragment();
            if (fragment.length() == b.length() - 1)
                colour = fragment.charFormat().foreground().color();
        }
        lines << Line{b.text(), colour};
    }
    return lines;
}

QStringList textsOf(const QTextEdit *edit)
{
    QStringList texts;
    for (const Line &line : linesOf(edit))
        texts << line.text;
    return texts;
}

QString leftOverWindow()
{
    const auto widgets = QApplication::topLevelWidgets();
    const auto open = std::find_if(widgets.cbegin(), widgets.cend(), [](const QWidget *w) {
        return w->isVisible() && !w->inherits("QTipLabel");
    });
    if (open == widgets.cend())
        return {};
    return QString::fromLatin1((*open)->metaObject()->className());
}
