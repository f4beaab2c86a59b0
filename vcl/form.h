// A top-level form: what its description sets, the program's moves of the focus and what it
// announces; its native part and its rooms do the rest.
#pragma once

#include "vcl/core/design.h"
#include "vcl/core/sysutils.h"
#include "vcl/native/form.h"

#include <initializer_list>

namespace vcl {

class TButton;

// Derived forms build their controls from their description and then call Loaded(). The form's
// native part (vcl/native/form.h) keeps its window and its controls; its input, its hints and
// its screen each have a room of their own (TFormInput, TFormHints, TFormScreen).
//
// Before the keyboard focus moves from a control to another control of the form, the leaving
// control's exit event runs, once. Text an input method still holds pending in the leaving
// control is committed to it first, so the event sees what the user typed. The contract is the
// layer's focus rule (vcl/core/focusrule.h), the same on every platform: if the handler sets
// the focus itself (FocusControl, or a field's SetFocus), the move is abandoned, and the focus
// ends where the handler put it, without a second exit event. The control the move was heading
// for is never entered, and the input that started the move does nothing else.
//
// This holds whatever moves the focus: Tab and Shift+Tab, a press of any mouse button, a touch
// or a pen, the program, and an assistive technology. Input is judged before the platform moves
// the focus; a move the form did not see coming is turned away as the other control is
// entered, before any input reaches it, and then made the proper way. Whatever acts on a
// control as input (an assistive press of a button, an assistive edit of a field) acts as the
// user would: the focus goes there first, by this rule, and a refused move changes nothing.
class TForm : public TNativeForm, public TFormDesign
{
public:
    explicit TForm(TWinControl *parent = nullptr);
    ~TForm() override;

    // Gives Control the focus as the program asks for it: the exit event of the control that has
    // the focus runs first. Returns false when that event kept the focus where it was. Called
    // from an exit event, it decides where the focus ends and abandons the move that ran it.
    bool FocusControl(TWinControl *Control) { return m_input.FocusControl(Control); }
    // Before something acts on Control as the user's input would (an assistive technology's
    // press or edit), the focus goes to Control as a press would take it there. Returns whether
    // Control then holds the focus; when not, the action must change nothing.
    bool PrepareInput(TWinControl *Control) { return m_input.PrepareInput(Control); }
    // A click of Button by any input: the focus goes there first, as a press would take it,
    // and the click event runs only once it is there.
    void ClickButton(TButton *Button) { m_input.Click(Button); }

    // What the description sets on the form; its name and what it sets on every control come
    // with the native part.
    void SetClientSize(int Width, int Height);
    void SetDesignedPosition(int Left, int Top);
    void SetFormFont(const String &Face, int Points);
    void SetCaption(const String &Caption);
    void SetTabOrder(std::initializer_list<TWinControl *> Controls);

    // Tells who uses a screen reader what has just come about (a result the program wrote,
    // say), politely, without moving the focus: it is heard once and changes nothing seen.
    void Announce(const String &Text);

protected:
    // Applies what the description cannot express: the position, the scale to the real font,
    // the hints and the accessible names, as the platform needs them.
    void Loaded();
};

} // namespace vcl
