// A multi-line text column with coloured lines.
#pragma once

#include "vcl/core/graphics.h"
#include "vcl/core/sysutils.h"
#include "vcl/native/richedit.h"

namespace vcl {

// Right-justified, word-wrapped (a word longer than the line wraps inside itself, so no digit is
// ever hidden), with a vertical scroll bar only while the text overflows and its selection
// hidden while it lacks the focus. Editable ones take plain text only; a read-only one still
// takes the focus and can be selected by mouse and keyboard. Tab moves the focus on. The
// platform's native part (vcl/native/richedit.h) is the control under it.
class TRichEdit : public TNativeRichEdit
{
public:
    explicit TRichEdit(TWinControl *parent);

    // Empties the whole text; what the program wrote cannot be undone.
    void Clear();
    // Colours the selection; with nothing selected, the text added next at the caret.
    void SetSelColor(TColor Color);
    // Appends Text and a line break at the end, in the colour last set at the caret; the caret
    // ends after it.
    void AddLine(const String &Text);
    void SetReadOnly(bool ReadOnly);
    // The whole text, lines separated by "\n".
    String Text() const;

    // What a line means beyond its text, heard after it by who uses a screen reader.
    TLineRemark LineRemark;
    // The remark for a line, or none.
    String Remark(const String &Text, TColor Color) const
    {
        return LineRemark ? LineRemark(Text, Color) : String();
    }
};

} // namespace vcl
