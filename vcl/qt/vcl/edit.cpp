// A single-line edit field.
#include "vcl/edit.h"

#include "vcl/accessiblefactory.h"
#include "vcl/editaccessible.h"
#include "vcl/form.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

namespace vcl {

TNativeEdit::TNativeEdit(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
}

TEdit::TEdit(TWinControl *parent) : TNativeEdit(parent)
{
    InstallAccessibleInterface<TEdit, TEditAccessible>();
}

String TEdit::Text() const
{
    return text();
}

void TEdit::SetText(const String &Text)
{
    setText(Text);
}

void TEdit::SelectAll()
{
    selectAll();
}

void TEdit::SetFocus()
{
    if (auto *form = dynamic_cast<TForm *>(window())) {
        if (!form->FocusControl(this))
            return;
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    selectAll();
}

void TEdit::CommitPendingInput()
{
    commitPendingInput();
}

void TNativeEdit::commitPendingInput()
{
    if (m_pendingInput.isEmpty())
        return;
    const QString pending = m_pendingInput;
    // The input method commits its own text where it can, which keeps its state in step; it
    // goes to the focus object, so only while that is this field.
    if (QGuiApplication::focusObject() == this)
        QGuiApplication::inputMethod()->commit();
    if (!m_pendingInput.isEmpty()) {
        // An input method that cannot commit on request: the field takes the text as the
        // commit would have brought it, and the input method forgets it.
        QInputMethodEvent commit;
        commit.setCommitString(m_pendingInput);
        QCoreApplication::sendEvent(this, &commit);
        m_pendingInput.clear();
        QGuiApplication::inputMethod()->reset();
    }
    // Some input methods commit their pending text once more when told to stop composing.
    if (auto *form = dynamic_cast<TForm *>(window()))
        form->ExpectInputEcho(pending);
}

void TNativeEdit::inputMethodEvent(QInputMethodEvent *event)
{
    m_pendingInput = event->preeditString();
    QLineEdit::inputMethodEvent(event);
}

void TNativeEdit::focusOutEvent(QFocusEvent *event)
{
    // By now the toolkit's focus object is the control that takes the focus.
    commitPendingInput();
    QLineEdit::focusOutEvent(event);
}

} // namespace vcl
