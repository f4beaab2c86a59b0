// The button's native part on the page: a <button>, never a form's default one.
#pragma once

#include "vcl/control.h"

namespace vcl {

class TNativeButton : public TWinControl
{
protected:
    TNativeButton() = default;
};

} // namespace vcl
