// A single-line edit field.
#include "vcl/edit.h"

#include "vcl/form.h"

namespace vcl {

TEdit::TEdit(QWidget *parent) : QLineEdit(parent) {}

void TEdit::SetFocus()
{
    if (auto *form = qobject_cast<TForm *>(window()))
        form->FocusSetByProgram();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TEdit::DoExit()
{
    emit OnExit(this);
}

} // namespace vcl
