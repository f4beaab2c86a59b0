// A text label; it takes no focus.
#pragma once

#include "vcl/core/sysutils.h"
#include "vcl/native/label.h"

namespace vcl {

// A line of text on the form, as large as its text in its font; a press or Tab never gives it
// the focus. The platform's native part (vcl/native/label.h) is the control under it.
class TLabel : public TNativeLabel
{
public:
    explicit TLabel(TWinControl *parent);

    void SetText(const String &Text);
};

} // namespace vcl
