// A form's input: the page's events that can move the focus, turned into the core's calls.
#pragma once

#include "vcl/button.h"
#include "vcl/core/forminputbase.h"
#include "vcl/edit.h"

namespace vcl {

class TNativeForm;
class TWinControl;

// Everything that enters the focus rule in the browser enters here. The page's listeners
// (capturing, so that they judge before the browser acts) hand each event to PageInput() as
// the core's TInput, and it answers what the core answers. The listeners read what follows a
// press from the core's own state (TFormCore::Swallows()), without calling in. While a box is
// open the form takes no input, and the listeners do not call in.
class TFormInput : public TFormInputBase<TWinControl, TEdit, TButton>
{
public:
    explicit TFormInput(TNativeForm &form) : m_form(form) {}
    TFormInput(const TFormInput &) = delete;
    TFormInput &operator=(const TFormInput &) = delete;

    void Install();
    void Uninstall();
    // One event of the page, with the control it is aimed at; for Tab the core is given the
    // next control in order, and for a press only a control that takes the focus.
    bool PageInput(TInput event, TWinControl *control, bool flag);

private:
    Control FocusedControl() const override;
    bool IsLive(Control control) const override;
    Control FirstInTabOrder() const override;
    void SetNativeFocus(Control control, TFocusCause cause) override;
    void ReturnNativeFocus(Control control) override;
    void MoveLater() override;
    void TellFocus(Control control) override;

    void focusElement(TWinControl *control);

    TNativeForm &m_form;
};

} // namespace vcl
