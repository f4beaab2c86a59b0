// What the widget tests read off the screen: the lines of a column, and windows left open.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QTextEdit;
class QWidget;

// One appended line of a column: its text and the colour it is drawn in. An empty line, or
// one drawn in more than one colour, has no colour.
struct Line
{
    QString text;
    QColor colour;
    bool operator==(const Line &) const = default;
};

char *toString(const Line &line);

// The appended lines of a column; the empty line the caret ends in is not one of them.
QList<Line> linesOf(const QTextEdit *edit);
QStringList textsOf(const QTextEdit *edit);

// The class of a visible top-level window other than a tooltip, or an empty text.
QString leftOverWindow();

// Input that takes the paths the window system's own input takes, through the target's window.
// Drops text at the target's centre as a drag from outside would; returns whether it was taken.
bool dropText(QWidget *target, const QString &text);
// A tap with one finger at the target's centre. With withMouse, the mouse press and release that
// some window systems make of a touch themselves come to the window while the finger is down.
void touchTap(QWidget *target, bool withMouse = false);
// What an assistive technology asks for when the user says "grab focus" on the target.
void accessibleFocus(QWidget *target);

// Whether every line of the column's text lies inside its viewport, left and right.
bool everyLineFits(const QTextEdit *edit);
