// A form's input: Windows' messages that can move the focus, turned into the core's calls.
#pragma once

#include "vcl/button.h"
#include "vcl/core/forminputbase.h"
#include "vcl/edit.h"

#include <windows.h>

#include <deque>
#include <functional>

namespace vcl {

class TNativeForm;
class TWinControl;

// Everything that enters the focus rule on Windows enters here: the message loop's presses and
// keys, a control's focus messages (which also carry the focus set from outside, by another
// thread or an assistive technology), and the program's and assistive technology's requests.
class TFormInput : public TFormInputBase<TWinControl, TEdit, TButton>
{
public:
    // Posted to the form's window to make a move that was turned away.
    static constexpr UINT LaterMessage = WM_APP + 1;
    // Posted to the form's window to do one piece of input from outside that was put off.
    static constexpr UINT InputMessage = WM_APP + 3;

    explicit TFormInput(TNativeForm &form) : m_form(form) {}
    TFormInput(const TFormInput &) = delete;
    TFormInput &operator=(const TFormInput &) = delete;

    // The message loop's messages for the form's windows, before they are dispatched; true
    // when the message is used up.
    bool PreTranslateMessage(const MSG &Message);
    // A control's own messages, before the control sees them; true when one is used up.
    bool FilterControlMessage(TWinControl *Control, UINT Message, LRESULT &Result);
    // Whether input on Control would first run an exit event, whose box would keep the input's
    // sender waiting.
    bool InputRunsExit(TWinControl *Control) const { return m_core.InputRunsExit(Control); }
    // Puts input off until the messages before it are handled: done from a posted message,
    // in the order it came, after the moves turned away before it.
    void DeferInput(std::function<void()> Work);
    // Whether input was put off and not yet made: what comes after it waits its turn.
    bool InputWaits() const { return !m_deferred.empty(); }
    // InputMessage arrived.
    void RunDeferredInput();
    // LaterMessage arrived.
    void MakeLaterMove() { Input(TInput::LaterMove); }

private:
    Control FocusedControl() const override;
    bool IsLive(Control control) const override;
    Control FirstInTabOrder() const override;
    void SetNativeFocus(Control control, TFocusCause cause) override;
    void ReturnNativeFocus(Control control) override;
    void MoveLater() override;
    void TellFocus(Control control) override;

    void moveByTab(bool backward);

    TNativeForm &m_form;
    std::deque<std::function<void()>> m_deferred;
};

} // namespace vcl
