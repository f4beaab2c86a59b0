// A single-line edit field.
#pragma once

#include "vcl/core/controlevents.h"
#include "vcl/core/sysutils.h"
#include "vcl/designed.h"

#include <QLineEdit>

namespace vcl {

// The field takes no drops, and an assistive technology edits it only as the user would, once
// it holds the focus: its text changes only by what is typed into it while it has the focus,
// so the form's exit event sees every change before the focus can leave.
class TEdit : public QLineEdit, public TObject, public TExitEvent<TEdit>, public TDesigned<TEdit>
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &Text) { setText(Text); }

    // Gives the field the keyboard focus and selects its whole text, as entering it by Tab does.
    // The exit event of the control that has the focus runs first and may keep it there.
    // Called from this field's own exit event, it keeps the focus here and abandons the move.
    void SetFocus();

    // Commits text that an input method still holds pending to this field, as the next key
    // would. The form calls it before the exit event, so that the event sees all that was
    // typed, and the text cannot follow the focus into another control.
    void CommitPendingInput();

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_pendingInput;
};

} // namespace vcl
