// A multi-line text column with coloured lines.
#pragma once

#include "vcl/control.h"
#include "vcl/core/graphics.h"
#include "vcl/core/sysutils.h"

namespace vcl {

// A text box of lines, each an element of its own with its colour: right-justified,
// word-wrapped, with a vertical scroll bar only while the text overflows. Editable ones take
// plain text only; a read-only one still takes the focus, as on the desktop. Tab moves the
// focus on.
class TRichEdit : public TWinControl
{
public:
    explicit TRichEdit(TWinControl *parent);

    // Empties the whole text.
    void Clear();
    // The colour of the text appended next.
    void SetSelColor(TColor Color);
    // Appends Text as a line at the end, in the colour last set; the caret ends after it.
    void AddLine(const String &Text);
    void SetReadOnly(bool ReadOnly);
    // The whole text, lines separated by "\n".
    String Text() const;

    // What a line means beyond its text, heard after it by who uses a screen reader.
    TLineRemark LineRemark;

private:
    TColor m_color = clBlack;
};

} // namespace vcl
