// The form's native part on the page: its element in a window of its own, and its controls.
#pragma once

#include "vcl/control.h"
#include "vcl/formhints.h"
#include "vcl/forminput.h"
#include "vcl/formscreen.h"

#include <vector>

namespace vcl {

// The page's input is judged before the browser acts on it; a move the form did not see coming
// (an assistive technology's, another script's) is turned away as the other control is
// entered and then made the proper way.
class TNativeForm : public TWinControl
{
public:
    // Shows the form on the page; the first control in tab order gets the focus.
    void Show();
    // Used by the controls and the form's rooms.
    void AddControl(TWinControl *Control);
    // The control that holds the keyboard focus, as the form let it in.
    TWinControl *HeldControl() const { return m_input.HeldControl(); }
    const std::vector<TWinControl *> &TabOrder() const { return m_tabOrder; }
    const std::vector<TWinControl *> &Controls() const { return m_controls; }

protected:
    TNativeForm() = default;

    std::vector<TWinControl *> m_controls; // owned, in the order the description made them
    std::vector<TWinControl *> m_tabOrder;
    TFormInput m_input{*this};
    TFormHints m_hints;
    TFormScreen m_screen;
    // The window around the form's element: its title bar and the client area.
    emscripten::val m_window = emscripten::val::undefined();
    emscripten::val m_caption = emscripten::val::undefined();
    // A polite live region of the window's own, read by screen readers, shown to nobody.
    emscripten::val m_announcement = emscripten::val::undefined();
};

} // namespace vcl
