// A form's hints: the system's tooltip control, with the form's delays.
#pragma once

#include <windows.h>

#include <vector>

namespace vcl {

class TWinControl;

// Shows each control's hint where the mouse rests on it, after the designed pause, and hides
// it again after the designed time or at a key or a press.
class TFormHints
{
public:
    // Adds the controls that have a hint; the tooltip window is made with the first, owned by
    // the form's window and gone with it.
    void Add(HWND form, const std::vector<TWinControl *> &controls);

private:
    HWND m_tooltip = nullptr;
};

} // namespace vcl
