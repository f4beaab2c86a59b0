// A multi-line text column with coloured lines.
#pragma once

#include "vcl/core/graphics.h"
#include "vcl/core/spokenlines.h"
#include "vcl/core/sysutils.h"
#include "vcl/designed.h"

#include <QTextCursor>
#include <QTextEdit>

namespace vcl {

// Right-justified, word-wrapped (a word longer than the line wraps inside itself, so no digit is
// ever hidden), with a vertical scroll bar only while the text overflows and its selection
// hidden while it lacks the focus. Tab moves the focus on.
class TRichEdit : public QTextEdit, public TObject, public TDesigned<TRichEdit>
{
    Q_OBJECT

public:
    explicit TRichEdit(QWidget *parent = nullptr);

    // Empties the whole text and clears the modified flag.
    void Clear();

    // Colours the selection; with nothing selected, the text inserted next at the caret.
    void SetSelColor(TColor Color);

    // Appends Text and a line break at the end, in the colour last set at the caret; the caret
    // ends after it.
    void AddLine(const QString &Text);

    // What a line means beyond its text, heard after it by who uses a screen reader.
    TLineRemark LineRemark;
    // The remark for a line, or none.
    String Remark(const String &Text, TColor Color) const
    {
        return LineRemark ? LineRemark(Text, Color) : String();
    }

    // A read-only column still takes the focus and can be selected by mouse and keyboard.
    void setReadOnly(bool readOnly);
    void SetReadOnly(bool ReadOnly) { setReadOnly(ReadOnly); }

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void updateColumnPalette();

    QTextCursor m_hiddenSelection;
};

} // namespace vcl
