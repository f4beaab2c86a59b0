// The column's native part on the page: a text box of lines, each an element of its own with
// its colour; editable ones take plain text only.
#pragma once

#include "vcl/control.h"
#include "vcl/core/graphics.h"

namespace vcl {

class TNativeRichEdit : public TWinControl
{
protected:
    TNativeRichEdit() = default;

    TColor m_color = clBlack; // the colour of the line added next
};

} // namespace vcl
