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

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    InstallAccessibleInterface<TEdit, TEditAccessible>();
}

void TEdit::SetFocus()
{
    if (auto *form = qobject_cast<TForm *>(window())) {
        if (!form->FocusControl(this))
            return;
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    selectAll();
}

void TEdit::CommitPendingInput()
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
    if (auto *form = qobject_cast<TForm *>(window()))
        form->ExpectInputEcho(pending);
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    m_pendingInput = event->preeditString();
    QLineEdit::inputMethodEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    // By now the toolkit's focus object is the control that takes the focus; the line edit's
    // own commit would send the pending text there.
    CommitPendingInput();
    QLineEdit::focusOutEvent(event);
}

} // namespace vcl
