// A push button.
#include "vcl/button.h"

#include "vcl/application.h"
#include "vcl/form.h"

namespace vcl {

TButton::TButton(TWinControl *parent)
{
    CreateControl(parent->Form(), L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0);
}

void TButton::SetText(const String &Text)
{
    SetTextRaw(Text);
}

void TButton::Click()
{
    m_form->ClickButton(this);
}

LRESULT TNativeButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An assistive technology's press arrives as BM_CLICK, which presses the button without
    // asking anyone. It goes through the focus first, and the click handler follows; either
    // may open a box, which would keep the sender waiting, in this thread or another. So the
    // sender is answered now, and the press is made once the messages before it are.
    if (message == BM_CLICK) {
        AnswerSenderNow(0);
        m_form->DeferInput([this] { pressFromOutside(); });
        return 0;
    }
    return DefaultHandling(message, wParam, lParam);
}

void TNativeButton::pressFromOutside()
{
    if (!m_handle)
        return;
    if (!m_form->PrepareInput(this)) {
        // The technology pushed the button in before it pressed it; a press that goes nowhere
        // leaves it drawn as it is when nothing presses it.
        if (m_handle)
            SendMessageW(m_handle, BM_SETSTATE, FALSE, 0);
        return;
    }
    DefaultHandling(BM_CLICK, 0, 0);
}

} // namespace vcl
