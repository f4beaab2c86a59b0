// The label's native part on the page: an element of text that takes no focus.
#pragma once

#include "vcl/control.h"

namespace vcl {

class TNativeLabel : public TWinControl
{
public:
    bool TakesFocus() const override { return false; }

protected:
    TNativeLabel() = default;
};

} // namespace vcl
