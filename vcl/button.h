// A push button.
#pragma once

#include "vcl/core/controlevents.h"
#include "vcl/core/sysutils.h"
#include "vcl/native/button.h"

namespace vcl {

// Clicked by any pointer, by Space, or by Enter (either Enter key) while it has the focus; never
// the window's default button. Any other press (an assistive technology's, the program's)
// moves the focus to the button first, through the form's exit rule, and a refused move runs
// no click. The platform's native part (vcl/native/button.h) is the control under it.
class TButton : public TNativeButton, public TClickEvent<TButton>
{
public:
    explicit TButton(TWinControl *parent);

    void SetText(const String &Text);
    // Presses the button as a click does.
    void Click();
};

} // namespace vcl
