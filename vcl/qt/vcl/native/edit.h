// The field's native part on Qt: a line edit that keeps what an input method holds pending.
#pragma once

#include "vcl/control.h"
#include "vcl/core/sysutils.h"

#include <QLineEdit>

namespace vcl {

class TNativeEdit : public QLineEdit, public TObject, public TDesigned<TNativeEdit>
{
    Q_OBJECT

protected:
    explicit TNativeEdit(QWidget *parent);

    // Commits what an input method holds pending to this field (TEdit::CommitPendingInput).
    void commitPendingInput();

    void inputMethodEvent(QInputMethodEvent *event) override;
    // The line edit's own commit would send pending text to the control that takes the focus;
    // the field commits it to itself.
    void focusOutEvent(QFocusEvent *event) override;

private:
    // What the input method composes and has not committed yet.
    QString m_pendingInput;
};

} // namespace vcl
