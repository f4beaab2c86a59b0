// A text label; it takes no focus.
#pragma once

#include "vcl/control.h"

namespace vcl {

// Sizes itself to its text.
class TLabel : public TWinControl
{
public:
    explicit TLabel(TWinControl *parent);

    void SetText(const String &Text);
    bool TakesFocus() const override { return false; }
};

} // namespace vcl
