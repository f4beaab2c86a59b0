// A form on the page: its lifecycle, the description's setters and show; its rooms do the rest.
#pragma once

#include "vcl/control.h"
#include "vcl/core/design.h"
#include "vcl/formhints.h"
#include "vcl/forminput.h"
#include "vcl/formscreen.h"

#include <initializer_list>
#include <vector>

namespace vcl {

// Derived forms build their controls from their description and then call Loaded(). The form
// keeps its element, its controls and what the description sets; its input, its hints and its
// fit to the screen each have a room of their own (TFormInput, TFormHints, TFormScreen).
//
// Before the keyboard focus moves from a control to another control of the form, the leaving
// control's exit event runs, once; the contract is the layer's focus rule (vcl/core/focusrule.h),
// the same on every platform. The page's input is judged before the browser acts on it; a move
// the form did not see coming (assistive technology's, another script's) is turned away as the
// other control is entered and then made the proper way.
class TForm : public TWinControl, public TFormDesign
{
public:
    explicit TForm(TWinControl *parent = nullptr);
    ~TForm() override;

    // Gives Control the focus as the program asks for it: the exit event of the control that
    // has the focus runs first. Returns false when that event kept the focus where it was.
    // Called from an exit event, it decides where the focus ends and abandons the move that ran
    // it.
    bool FocusControl(TWinControl *Control) { return m_input.FocusControl(Control); }
    // Before something acts on Control as the user's input would, the focus goes to Control as
    // a press would take it there. Returns whether Control then holds the focus.
    bool PrepareInput(TWinControl *Control) { return m_input.PrepareInput(Control); }
    // A click of Button by any input: the focus goes there first, as a press would take it,
    // and the click event runs only once it is there.
    void ClickButton(TButton *Button) { m_input.Click(Button); }

    // What the description sets.
    void SetClientSize(int Width, int Height);
    void SetDesignedPosition(int /*Left*/, int /*Top*/) {}
    void SetFormFont(const String &Face, int Points);
    void SetCaption(const String &Caption);
    void SetTabOrder(std::initializer_list<TWinControl *> Controls);

    // Shows the form on the page; the first control in tab order gets the focus.
    void Show();

    // Tells who uses a screen reader what has just come about (a result the program wrote,
    // say), politely, without moving the focus; nothing of it is seen.
    void Announce(const String &Text);

    // Used by the controls and the form's rooms.
    void AddControl(TWinControl *Control);
    // The control that holds the keyboard focus, as the form let it in.
    TWinControl *HeldControl() const { return m_input.HeldControl(); }
    const std::vector<TWinControl *> &TabOrder() const { return m_tabOrder; }
    const std::vector<TWinControl *> &Controls() const { return m_controls; }

protected:
    // Applies what the description cannot express: the hints.
    void Loaded();

private:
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
