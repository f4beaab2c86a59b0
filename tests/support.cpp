// What the widget tests read off the screen: the lines of a column, and windows left open.
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>

// Reads a text column's content and layout back from its Qt document, and plays drops, taps and
// focus requests on widgets. The readers walk the document block by block, and the list of plain
// texts is built from the coloured lines. Drops and taps are aimed at the target's centre but sent
// to its top-level window, which must already have its native window handle, so Qt itself finds
// the receiving widget.
char *toString(const Line &line)
{
    return QTest::toString(line.text + u' ' + line.colour.name());
}

QList<Line> linesOf(const QTextEdit *edit)
{
    QList<Line> lines;
    // Stops before the last block, the one with no successor: "a", "b" and a trailing line break
    // make three blocks but two lines, and an empty document yields none.
    for (QTextBlock b = edit->document()->begin(); b.isValid() && b.next().isValid();
         b = b.next()) {
        QColor colour;
        // A block's length counts its separator, so an empty line has length 1 and keeps the
        // invalid colour.
        if (b.length() > 1) {
            const auto fragment = b.begin().fragment();
            // A fragment is a run in one format. For "abc" the block length is 4, so the first
            // fragment must cover 3 characters; a shorter one means mixed formats.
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

bool dropText(QWidget *target, const QString &text)
{
    QWindow *window = target->window()->windowHandle();
    const QPoint pos = target->mapTo(target->window(), target->rect().center());
    QMimeData data;
    data.setText(text);
    const auto actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    // A refused move ends the drag with a leave, so no drop is sent.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        return false;
    }
    QDropEvent drop(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

void touchTap(QWidget *target, bool withMouse)
{
    // Static, so that all taps share one registered device.
    static QPointingDevice *const screen = QTest::createTouchDevice();
    QWidget *window = target->window();
    const QPoint pos = target->mapTo(window, target->rect().center());
    // The temporary sequence sends its press when this statement ends, hence before the mouse
    // events below.
    QTest::touchEvent(window, screen).press(0, pos);
    if (withMouse) {
        const QPointF global = window->mapToGlobal(QPointF(pos));
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const auto buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent mouse(type, QPointF(pos), QPointF(pos), global, Qt::LeftButton, buttons,
                              Qt::NoModifier, screen);
            QCoreApplication::sendEvent(window->windowHandle(), &mouse);
        }
    }
    QTest::touchEvent(window, screen).release(0, pos);
}

void accessibleFocus(QWidget *target)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
}

bool everyLineFits(const QTextEdit *edit)
{
    // A line is laid out in the width it is given, and aligned inside it when it is drawn; a
    // line whose text is wider than that loses its ends.
    const qreal width = edit->viewport()->width();
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Half a pixel of rounding is tolerated: at width 100, text of 100.4 fits and 100.6
            // does not.
            if (line.x() < 0 || line.x() + line.width() > width ||
                line.naturalTextWidth() > line.width() + 0.5)
                return false;
        }
    }
    return true;
}
