// The input driver on Windows.
#include "input_win32.h"

#include "support_win32.h"

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/richedit.h"

#include <windows.h>

#include <string>

using vcl::TWinControl;

namespace {

std::wstring wide(const std::string &text)
{
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), converted.data(),
                        size);
    return converted;
}

LPARAM centre(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return MAKELPARAM(client.right / 2, client.bottom / 2);
}

} // namespace

void DrainMessages()
{
    const UINT waiting = PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
    for (int quiet = 0; quiet < 2;) {
        MSG message{};
        bool handled = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | waiting)) {
            handled = true;
            if (!vcl::TForm::PreTranslateForAll(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        quiet = handled ? 0 : quiet + 1;
    }
}

// Where the pointer lands in a control: in a field right of its text, so that the caret goes
// to the end; in a column at the right edge of its first line, which is right-aligned and ends
// close to that edge; anything else at its middle. A rich edit counts clicks at one spot within
// the double-click time as a double and a triple click; a person's clicks of two actions lie
// further apart, so the spot in a column moves a little from one click to the next.
long Win32Input::spot(const TWinControl *target)
{
    RECT client{};
    GetClientRect(target->Handle(), &client);
    if (dynamic_cast<const vcl::TRichEdit *>(target)) {
        m_columnSpotLower = !m_columnSpotLower;
        return MAKELPARAM(client.right - 1, m_columnSpotLower ? 10 : 4);
    }
    if (dynamic_cast<const vcl::TEdit *>(target))
        return MAKELPARAM(client.right - 6, client.bottom / 2);
    return centre(target->Handle());
}

// A press and its release, posted as the system posts them. A press whose box opens is followed
// by nothing of the gesture: the rest of it goes to the box, which is modal.
bool Win32Input::click(TWinControl *target, long at, unsigned down, unsigned up, unsigned held)
{
    const std::size_t before = boxesCaught ? boxesCaught() : 0;
    PostMessageW(target->Handle(), down, held, at);
    DrainMessages();
    if (boxesCaught && boxesCaught() != before)
        return false;
    PostMessageW(target->Handle(), up, 0, at);
    DrainMessages();
    return true;
}

void Win32Input::Press(TWinControl *target, driver::Pointer pointer, int clicks)
{
    TWinControl *window = target;
    LPARAM at = 0;
    if (dynamic_cast<vcl::TLabel *>(target)) {
        // A static text is transparent to the mouse: the window under it gets the click.
        RECT label{};
        GetWindowRect(target->Handle(), &label);
        POINT middle{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
        ScreenToClient(m_form.Handle(), &middle);
        window = &m_form;
        at = MAKELPARAM(middle.x, middle.y);
    } else {
        at = spot(target);
    }
    // Windows gives a program that does not ask for touch a tap as a left click.
    UINT down = WM_LBUTTONDOWN, again = WM_LBUTTONDBLCLK, up = WM_LBUTTONUP, held = MK_LBUTTON;
    if (pointer == driver::Pointer::Right) {
        down = WM_RBUTTONDOWN, again = WM_RBUTTONDBLCLK, up = WM_RBUTTONUP, held = MK_RBUTTON;
    } else if (pointer == driver::Pointer::Middle) {
        down = WM_MBUTTONDOWN, again = WM_MBUTTONDBLCLK, up = WM_MBUTTONUP, held = MK_MBUTTON;
    }
    if (!click(window, at, down, up, held))
        return;
    for (int i = 1; i < clicks; ++i) {
        if (!click(window, at, again, up, held))
            return;
    }
}

// A key's press and release; the message loop makes its character, as for a real key.
void Win32Input::key(unsigned virtualKey)
{
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(focus, WM_KEYUP, virtualKey, 0xC0000001);
    DrainMessages();
}

void Win32Input::Key(driver::Keys which)
{
    switch (which) {
    case driver::Keys::Tab:
        key(VK_TAB);
        break;
    case driver::Keys::Backtab:
        setKey(VK_SHIFT, true);
        key(VK_TAB);
        setKey(VK_SHIFT, false);
        break;
    case driver::Keys::Enter:
        key(VK_RETURN);
        break;
    case driver::Keys::Space:
        key(VK_SPACE);
        break;
    case driver::Keys::SelectAll:
        setKey(VK_CONTROL, true);
        key('A');
        setKey(VK_CONTROL, false);
        break;
    case driver::Keys::Delete:
        key(VK_DELETE);
        break;
    }
}

void Win32Input::Type(const std::string &text)
{
    for (const wchar_t c : wide(text))
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
    DrainMessages();
}

void Win32Input::Drop(TWinControl *target, const std::string &text)
{
    // Windows offers a drop only to a window that registered as a drop target, or one that
    // accepts dropped files; a field is neither, so the drop goes nowhere. Were it one, it would
    // take the text, and so it does here.
    auto *field = dynamic_cast<vcl::TEdit *>(target);
    if (field && (GetPropW(field->Handle(), L"OleDropTargetInterface") ||
                  (GetWindowLongW(field->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES)))
        field->SetText(field->Text() + wide(text));
    DrainMessages();
}

void Win32Input::AssistiveFocus(TWinControl *target)
{
    SetFocus(target->Handle());
    DrainMessages();
}

void Win32Input::AssistivePress(vcl::TButton *button)
{
    PostMessageW(button->Handle(), BM_CLICK, 0, 0);
    DrainMessages();
}

void Win32Input::AssistiveEdit(vcl::TEdit *field, const std::string &text)
{
    const std::wstring value = wide(text);
    SendMessageW(field->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
    DrainMessages();
}

void Win32Input::NativeFocus(TWinControl *target)
{
    SetFocus(target->Handle());
    DrainMessages();
}
