// A single-line edit field.
#pragma once

#include "vcl/sysutils.h"

#include <QLineEdit>

namespace vcl {

class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &Text) { setText(Text); }

    // Gives the field the keyboard focus and selects its whole text, as entering it by Tab does.
    // Called from this field's own exit event, it keeps the focus here and abandons the move.
    void SetFocus();

    // Runs the exit event; the form calls it before the focus leaves the field.
    void DoExit();

Q_SIGNALS:
    void OnExit(vcl::TObject *Sender);
};

} // namespace vcl
