// A multi-line text column with coloured lines.
#include "vcl/richedit.h"

#include "vcl/accessiblefactory.h"
#include "vcl/core/columncolours.h"
#include "vcl/richeditaccessible.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTextBlock>

namespace vcl {

TNativeRichEdit::TNativeRichEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    document()->setDefaultTextOption(option);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    updateColumnPalette();
}

TRichEdit::TRichEdit(TWinControl *parent) : TNativeRichEdit(parent)
{
    InstallAccessibleInterface<TRichEdit, TRichEditAccessible>();
}

void TRichEdit::Clear()
{
    clear();
    // Switching undo off and on drops the history: the text the program wrote cannot be undone.
    document()->setUndoRedoEnabled(false);
    document()->setUndoRedoEnabled(true);
    document()->setModified(false);
    m_hiddenSelection = QTextCursor();
}

void TRichEdit::SetSelColor(TColor Color)
{
    setTextColor(QColor(RedOf(Color), GreenOf(Color), BlueOf(Color)));
}

void TRichEdit::AddLine(const String &Text)
{
    const QTextCharFormat format = currentCharFormat();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Appended lines are the program's, not an edit of the user's: Ctrl+Z does not take them back.
    document()->setUndoRedoEnabled(false);
    cursor.insertText(Text, format);
    cursor.insertBlock(cursor.blockFormat(), format);
    document()->setUndoRedoEnabled(true);
    setTextCursor(cursor);
}

void TRichEdit::SetReadOnly(bool ReadOnly)
{
    setReadOnly(ReadOnly);
}

String TRichEdit::Text() const
{
    return toPlainText();
}

void TNativeRichEdit::setReadOnly(bool readOnly)
{
    QTextEdit::setReadOnly(readOnly);
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
}

bool TNativeRichEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        updateColumnPalette();
    return QTextEdit::event(event);
}

void TNativeRichEdit::focusInEvent(QFocusEvent *event)
{
    // Show the selection again that was hidden when the focus left, unless a click is about to
    // place the caret anyway.
    if (!m_hiddenSelection.isNull() && event->reason() != Qt::MouseFocusReason)
        setTextCursor(m_hiddenSelection);
    m_hiddenSelection = QTextCursor();
    QTextEdit::focusInEvent(event);
}

void TNativeRichEdit::focusOutEvent(QFocusEvent *event)
{
    // A context menu borrows the focus only while it is open; its commands act on the selection.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && event->reason() != Qt::PopupFocusReason) {
        m_hiddenSelection = cursor;
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QTextEdit::focusOutEvent(event);
}

void TNativeRichEdit::mouseMoveEvent(QMouseEvent *event)
{
    // A drag of the selection takes the button's release for itself, so the toolkit's auto-scroll
    // timer, started when the pointer left the column, goes on sending moves as if the button
    // were held, and each one starts a new drag. A move that claims a button the pointer no
    // longer holds ends the gesture instead, as the lost release would have.
    if ((event->buttons() & Qt::LeftButton) &&
        !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
                            event->globalPosition(), Qt::LeftButton, Qt::NoButton,
                            event->modifiers(), event->pointingDevice());
        QTextEdit::mouseReleaseEvent(&release);
        return;
    }
    QTextEdit::mouseMoveEvent(event);
}

void TNativeRichEdit::updateColumnPalette()
{
    // Under a dark desktop palette the column keeps a light one; under a light palette it
    // follows the system colours.
    const QPalette system = QApplication::palette(this);
    const QColor base = system.color(QPalette::Base);
    if (!ColumnKeepsLight({base.red(), base.green(), base.blue()})) {
        setPalette(QPalette());
        return;
    }
    const auto qColour = [](TRgb colour) {
        return QColor(colour.Red, colour.Green, colour.Blue);
    };
    QPalette light = system;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        light.setColor(group, QPalette::Base, qColour(LightColumnBackground));
        light.setColor(group, QPalette::Text, qColour(LightColumnText));
    }
    setPalette(light);
}

} // namespace vcl
