// What an assistive technology sees of a text column: its lines, each with what it means.
#pragma once

#include "vcl/core/spokenlines.h"

#include <QAccessibleWidget>

namespace vcl {

class TRichEdit;

// A column's text as a screen reader is told it: every line followed by its remark (see
// TRichEdit::LineRemark), so that arrowing, reading all and reviewing the screen hear what
// the line's colour shows. Offsets are those of this text; the caret, selections, places on
// the screen and edits are turned into the column's own.
class TRichEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit TRichEditAccessible(TRichEdit *column);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    TRichEdit *column() const;
    // The spoken text, and where the column's lines stand in it.
    QString spoken(TSpokenLines *lines) const;
    int shownOffset(int spokenOffset) const;
    int spokenOffset(int shownOffset) const;
};

} // namespace vcl
