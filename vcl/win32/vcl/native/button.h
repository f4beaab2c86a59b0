// The button's native part on Windows: a BUTTON window whose press from outside goes through
// the focus.
#pragma once

#include "vcl/control.h"

namespace vcl {

class TNativeButton : public TWinControl
{
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    TNativeButton() = default;

private:
    void pressFromOutside();
};

} // namespace vcl
