// What an assistive technology sees of a text column: its lines, each with what it means.
#include "vcl/richeditaccessible.h"

#include "vcl/core/spokentext.h"
#include "vcl/form.h"
#include "vcl/richedit.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// The colour a line is drawn in: that of its first character, or of the line itself when it is
// empty.
TColor lineColour(const QTextBlock &block)
{
    const auto first = block.begin();
    // An empty line has no fragment to ask, but its block still carries the format that
    // TRichEdit::AddLine passes to insertBlock.
    const QTextCharFormat format =
        first.atEnd() ? block.charFormat() : first.fragment().charFormat();
    // Text without a colour of its own is drawn in the palette's text colour; here it counts as
    // black whatever the palette is.
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return clBlack;
    const QColor colour = format.foreground().color();
    return ColorOf(colour.red(), colour.green(), colour.blue());
}

} // namespace

// The role is editable text for a read-only column too; state() and interface_cast() tell the two
// apart.
TRichEditAccessible::TRichEditAccessible(TRichEdit *column)
    : QAccessibleWidget(column, QAccessible::EditableText)
{}

TRichEdit *TRichEditAccessible::column() const
{
    return static_cast<TRichEdit *>(widget());
}

// Built afresh from the document on each call, so no edit has to be tracked, at the cost of a walk
// over the whole column. With lines given, the call also fills the map by which shownOffset() and
// spokenOffset() convert; nullptr asks for the text alone.
QString TRichEditAccessible::spoken(TSpokenLines *lines) const
{
    std::vector<TColumnLine<QString>> shown;
    // Empty blocks count as lines too: two one-line AddLine calls on a cleared column leave three
    // blocks, the last one empty.
    for (QTextBlock block = column()->document()->begin(); block.isValid(); block = block.next())
        shown.push_back({block.text(), column()->Remark(block.text(), lineColour(block))});
    return SpokenText(shown, lines);
}

int TRichEditAccessible::shownOffset(int spokenOffset) const
{
    TSpokenLines lines;
    spoken(&lines);
    return lines.Shown(spokenOffset);
}

int TRichEditAccessible::spokenOffset(int shownOffset) const
{
    TSpokenLines lines;
    spoken(&lines);
    return lines.Spoken(shownOffset);
}

void *TRichEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a bare void pointer, so the cast must pick the very base it will be used as:
    // the bases lie at different addresses within the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface && !column()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TRichEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.editable = !column()->isReadOnly();
    state.readOnly = column()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString TRichEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return spoken(nullptr);
    return QAccessibleWidget::text(type);
}

void TRichEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = column()->textCursor();
    // A text cursor holds a single selection, so any index but 0 leaves both offsets at 0.
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = spokenOffset(cursor.selectionStart());
    *endOffset = spokenOffset(cursor.selectionEnd());
}

int TRichEditAccessible::selectionCount() const
{
    return column()->textCursor().hasSelection() ? 1 : 0;
}

void TRichEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TRichEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor() hands out a copy; nothing changes in the column until setTextCursor() puts it
    // back.
    QTextCursor cursor = column()->textCursor();
    cursor.clearSelection();
    column()->setTextCursor(cursor);
}

void TRichEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = column()->textCursor();
    // The first call moves anchor and caret together, the second the caret alone, so the caret
    // ends at endOffset even when that lies before startOffset.
    cursor.setPosition(shownOffset(startOffset));
    cursor.setPosition(shownOffset(endOffset), QTextCursor::KeepAnchor);
    column()->setTextCursor(cursor);
}

int TRichEditAccessible::cursorPosition() const
{
    return spokenOffset(column()->textCursor().position());
}

void TRichEditAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = column()->textCursor();
    cursor.setPosition(shownOffset(position));
    column()->setTextCursor(cursor);
}

QString TRichEditAccessible::text(int startOffset, int endOffset) const
{
    // A range past the end is cut short by mid(). In "12\n34", offsets 3 to 9 give "34".
    if (startOffset < 0 || endOffset < startOffset)
        return {};
    return spoken(nullptr).mid(startOffset, endOffset - startOffset);
}

int TRichEditAccessible::characterCount() const
{
    return static_cast<int>(spoken(nullptr).size());
}

QRect TRichEditAccessible::characterRect(int offset) const
{
    // A remark has no place of its own on the screen: it stands where its line ends.
    QTextCursor cursor(column()->document());
    // characterCount() includes the final paragraph separator: a column holding "12" counts 3, and
    // its last caret position is 2.
    cursor.setPosition(
        std::clamp(shownOffset(offset), 0, column()->document()->characterCount() - 1));
    QRect rect = column()->cursorRect(cursor);
    // The caret's rectangle is widened to just before the next caret position: with lefts of 10
    // and 18 the right edge becomes 17, as QRect's right edge is inclusive. Where the next
    // position is on another row, or there is none, the caret's own width stays.
    if (cursor.position() < column()->document()->characterCount() - 1) {
        QTextCursor next = cursor;
        next.movePosition(QTextCursor::NextCharacter);
        const QRect after = column()->cursorRect(next);
        if (after.top() == rect.top())
            rect.setRight(std::max(rect.left(), after.left() - 1));
    }
    return {column()->viewport()->mapToGlobal(rect.topLeft()), rect.size()};
}

int TRichEditAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = column()->viewport()->mapFromGlobal(point);
    if (!column()->viewport()->rect().contains(local))
        return -1;
    return spokenOffset(column()->cursorForPosition(local).position());
}

void TRichEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    QTextCursor cursor(column()->document());
    cursor.setPosition(shownOffset(startIndex));
    cursor.setPosition(shownOffset(endIndex), QTextCursor::KeepAnchor);
    // The rectangle is that of the caret end, endIndex, relative to the viewport. With the bar at
    // 100, a top of 400 and a height of 300, the new value is 350, which brings that row to the
    // middle; the bar limits the value to its range.
    const QRect rect = column()->cursorRect(cursor);
    column()->verticalScrollBar()->setValue(column()->verticalScrollBar()->value() + rect.top() -
                                            column()->viewport()->height() / 2);
}

QString TRichEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The line's colour, over the whole line and its remark.
    TSpokenLines lines;
    const QString text = spoken(&lines);
    // A line break belongs to the line it ends: in "12\n34", offset 2 gives the range 0 to 2, and
    // offset 4 gives 3 to 5.
    offset = std::clamp(offset, 0, static_cast<int>(text.size()));
    // (A search back from -1 would start at the text's end.)
    const int lineStart =
        offset == 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
    int lineEnd = static_cast<int>(text.indexOf(QLatin1Char('\n'), offset));
    if (lineEnd < 0)
        lineEnd = static_cast<int>(text.size());
    *startOffset = lineStart;
    *endOffset = lineEnd;
    const QTextBlock block = column()->document()->findBlock(lines.Shown(offset));
    const TColor colour = lineColour(block);
    // In Qt's own form, which its bridge to AT-SPI turns into "fg-color" and passes on; a name it
    // does not know it drops.
    return QStringLiteral("color:rgb(%1,%2,%3);")
        .arg(RedOf(colour))
        .arg(GreenOf(colour))
        .arg(BlueOf(colour));
}

void TRichEditAccessible::deleteText(int startOffset, int endOffset)
{
    // Deleting is replacing with nothing and inserting is replacing an empty range, so both pass
    // the checks in replaceText().
    replaceText(startOffset, endOffset, QString());
}

void TRichEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TRichEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    TRichEdit *target = column();
    // Checked again here, since a caller may still hold the interface it got before the column
    // became read-only.
    if (!target->isEnabled() || target->isReadOnly())
        return;
    // The form may refuse the input, which leaves the text untouched. This comes before the
    // offsets are converted, so they are measured on the text as it stands afterwards.
    if (auto *form = dynamic_cast<TForm *>(target->window()); form && !form->PrepareInput(target))
        return;
    // Typed over a selection of the column's own text: Ctrl+Z takes it back.
    const int count = target->document()->characterCount() - 1;
    const int start = std::clamp(shownOffset(startOffset), 0, count);
    // The lower limit is start, so a reversed range becomes an empty one: 5 to 3 inserts at 5 and
    // removes nothing.
    const int end = std::clamp(shownOffset(endOffset), start, count);
    QTextCursor cursor = target->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    target->setTextCursor(cursor);
}

} // namespace vcl
