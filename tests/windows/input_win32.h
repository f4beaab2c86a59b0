// The input driver on Windows: messages posted to the controls as the system posts a person's
// input, and sent as assistive technology sends them.
#pragma once

#include "cases/input_driver.h"

#include <cstddef>
#include <functional>

namespace vcl {
class TForm;
} // namespace vcl

// Handles every message that is waiting, those that handling them posts included, as the
// program's loop does. Painting waits: under Wine it costs more than all the rest, and nothing
// a test reads depends on it.
void DrainMessages();

class Win32Input : public driver::Input
{
public:
    explicit Win32Input(vcl::TForm &form) : m_form(form) {}

    // How many boxes the test has caught so far, where it catches them: the rest of a gesture
    // whose press opened a box would go to the box, which is modal, and is not sent.
    std::function<std::size_t()> boxesCaught;

    void Press(vcl::TWinControl *target, driver::Pointer pointer, int clicks = 1) override;
    void Key(driver::Keys key) override;
    void Type(const std::string &text) override;
    // Windows has no input method to drive here: composing is tested with the input method
    // context's own calls.
    void Compose(const std::string &) override {}
    void Drop(vcl::TWinControl *target, const std::string &text) override;
    // What UI Automation's SetFocus does to a native control.
    void AssistiveFocus(vcl::TWinControl *target) override;
    // What UI Automation's Invoke and an assistive technology's default action send.
    void AssistivePress(vcl::TButton *button) override;
    void AssistiveEdit(vcl::TEdit *field, const std::string &text) override;
    void NativeFocus(vcl::TWinControl *target) override;
    // No input method composes here (see Compose).
    void InputMethodCommits(vcl::TWinControl *) override {}

private:
    bool click(vcl::TWinControl *target, long at, unsigned down, unsigned up, unsigned held);
    long spot(const vcl::TWinControl *target);
    void key(unsigned virtualKey);

    vcl::TForm &m_form;
    bool m_columnSpotLower = false;
};
