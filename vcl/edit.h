// A single-line edit field.
#pragma once

#include "vcl/sysutils.h"

#include <QLineEdit>

namespace vcl {

// The field takes no drops: its text changes only by what is typed into it while it has the
// focus, so the form's exit event sees every change before the focus can leave.
class TEdit : public QLineEdit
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

    // Runs the exit event; the form calls it before the focus leaves the field.
    void DoExit();

    TNotifyEvent OnExit;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace vcl
