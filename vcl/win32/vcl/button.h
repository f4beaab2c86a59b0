// A push button.
#pragma once

#include "vcl/control.h"
#include "vcl/core/controlevents.h"

namespace vcl {

// Clicked by the mouse, by Space, or by Enter (either Enter key) while it has the focus; never
// the window's default button. Any other press (an assistive technology's, the program's)
// moves the focus to the button first, through the form's exit rule.
class TButton : public TWinControl, public TClickEvent<TButton>
{
public:
    explicit TButton(TWinControl *parent);

    void SetText(const String &Text) { SetTextRaw(Text); }
    // Presses the button as a click does.
    void Click();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void pressFromOutside();
};

} // namespace vcl
