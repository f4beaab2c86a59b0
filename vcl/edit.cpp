// A single-line edit field.
#include "vcl/edit.h"

#include "vcl/application.h"
#include "vcl/form.h"

namespace vcl {

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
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

void TEdit::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    TApplication::PrepareToolkitTexts();
    QLineEdit::contextMenuEvent(event);
}

} // namespace vcl
