// A push button.
#pragma once

#include "vcl/control.h"
#include "vcl/core/controlevents.h"

namespace vcl {

// A <button>: clicked by any pointer, by Space, or by Enter (either Enter key) while it has
// the focus; never a default button. A press that does not come through the focus (assistive
// technology's, the program's) moves the focus to the button first, through the form's exit
// rule.
class TButton : public TWinControl, public TClickEvent<TButton>
{
public:
    explicit TButton(TWinControl *parent);

    void SetText(const String &Text);
    // Presses the button as a click does.
    void Click();
};

} // namespace vcl
