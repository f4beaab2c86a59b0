// The field's native part on the page: an <input>, which the page's script keeps from being
// edited from outside without the focus.
#pragma once

#include "vcl/control.h"

namespace vcl {

class TNativeEdit : public TWinControl
{
protected:
    TNativeEdit() = default;
};

} // namespace vcl
