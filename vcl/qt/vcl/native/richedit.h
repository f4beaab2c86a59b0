// The column's native part on Qt: a text edit that hides its selection without the focus.
#pragma once

#include "vcl/control.h"
#include "vcl/core/sysutils.h"

#include <QTextCursor>
#include <QTextEdit>

namespace vcl {

class TNativeRichEdit : public QTextEdit, public TObject, public TDesigned<TNativeRichEdit>
{
    Q_OBJECT

public:
    // A read-only column still takes the focus and can be selected by mouse and keyboard.
    void setReadOnly(bool readOnly);

protected:
    explicit TNativeRichEdit(QWidget *parent);

    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // The selection hidden when the focus left, shown again when it comes back.
    QTextCursor m_hiddenSelection;

private:
    void updateColumnPalette();
};

} // namespace vcl
