// A form's input: the page's events that can move the focus, turned into the core's calls.
#pragma once

#include "vcl/core/forminputbase.h"
#include "vcl/edit.h"

namespace vcl {

class TForm;
class TWinControl;

// Everything that enters the focus rule in the browser enters here. The page's listeners
// (capturing, so that they judge before the browser acts) hand each event to Input(), which
// answers whether the event is used up. While a box is open the form takes no input, and the
// listeners do not call in.
class TFormInput : public TFormInputBase<TWinControl, TEdit>
{
public:
    // What the listeners hand in.
    enum Event {
        TabKey = 1,     // flag: Shift held
        EnterKey,       // on the focused button
        PressBegins,    // flag: a touch
        PressReleased,  // flag: buttons still held
        PointerFree,    // the pointer moved with no button held
        PressSwallowed, // does what follows this press go nowhere? flag: a touch
        ButtonClicked,  // a click that went through, or a press by Space or assistive tech
        ControlEntered, // focusin
        PrepareEdit,    // something is about to edit a control that may lack the focus
        LaterMove,      // the move that was turned away
    };

    explicit TFormInput(TForm &form) : m_form(form) {}
    TFormInput(const TFormInput &) = delete;
    TFormInput &operator=(const TFormInput &) = delete;

    void Install();
    void Uninstall();
    // One event of the page; true when it is used up.
    bool Input(Event event, TWinControl *control, bool flag);

private:
    Control FocusedControl() const override;
    bool IsLive(Control control) const override;
    Control FirstInTabOrder() const override;
    void SetNativeFocus(Control control, TFocusCause cause) override;
    void ReturnNativeFocus(Control control) override;
    void MoveLater() override;
    void TellFocus(Control control) override;

    void focusElement(TWinControl *control);

    TForm &m_form;
};

} // namespace vcl
