// What an assistive technology sees of an edit field, and what it may do with it.
#include "vcl/editaccessible.h"

#include "vcl/edit.h"
#include "vcl/form.h"

#include <QFontMetrics>

#include <algorithm>

namespace vcl {

TEditAccessible::TEditAccessible(TEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{}

TEdit *TEditAccessible::edit() const
{
    return static_cast<TEdit *>(widget());
}

void *TEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString TEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(type);
}

void TEditAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    typeOver(0, characterCount(), text);
}

void TEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int TEditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void TEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int TEditAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void TEditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString TEditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset < 0 || endOffset < startOffset)
        return {};
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int TEditAccessible::characterCount() const
{
    return static_cast<int>(edit()->text().size());
}

QRect TEditAccessible::characterRect(int offset) const
{
    const QString content = edit()->text();
    if (offset < 0 || offset >= content.size())
        return {};
    // The characters' places as the field lays them out: the caret's rectangle tells where the
    // text stands, the font how far each character lies from the caret.
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(edit()->font());
    const int caretX = metrics.horizontalAdvance(content.left(edit()->cursorPosition()));
    const int x = caret.x() + metrics.horizontalAdvance(content.left(offset)) - caretX;
    const QRect local(x, caret.y(), metrics.horizontalAdvance(content.at(offset)), caret.height());
    return {edit()->mapToGlobal(local.topLeft()), local.size()};
}

int TEditAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = edit()->mapFromGlobal(point);
    if (!edit()->rect().contains(local))
        return -1;
    return edit()->cursorPositionAt(local);
}

void TEditAccessible::scrollToSubstring(int /*startIndex*/, int endIndex)
{
    edit()->setCursorPosition(endIndex);
}

QString TEditAccessible::attributes(int /*offset*/, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void TEditAccessible::deleteText(int startOffset, int endOffset)
{
    typeOver(startOffset, endOffset, QString());
}

void TEditAccessible::insertText(int offset, const QString &text)
{
    typeOver(offset, offset, text);
}

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    typeOver(startOffset, endOffset, text);
}

void TEditAccessible::typeOver(int startOffset, int endOffset, const QString &text)
{
    TEdit *field = edit();
    if (!field->isEnabled() || field->isReadOnly())
        return;
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, startOffset, count);
    if (auto *form = dynamic_cast<TForm *>(field->window()); form && !form->PrepareInput(field))
        return;
    // Typed over a selection: the field's own limits apply, and Ctrl+Z takes it back.
    field->setSelection(startOffset, endOffset - startOffset);
    if (text.isEmpty() && startOffset != endOffset)
        field->del();
    else
        field->insert(text);
}

} // namespace vcl
