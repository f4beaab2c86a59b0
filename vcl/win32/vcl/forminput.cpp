// A form's input: Windows' messages that can move the focus, turned into the core's calls.
#include "vcl/forminput.h"

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"

#include <utility>

namespace vcl {

namespace {

constexpr WPARAM AnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

bool isButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool isButtonUp(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP ||
           message == WM_XBUTTONUP;
}

} // namespace

bool TFormInput::PreTranslateMessage(const MSG &Message)
{
    const HWND form = m_form.Handle();
    if (!form)
        return false;
    // The form's own controls are known without asking the window server.
    TWinControl *control = m_form.ControlOf(Message.hwnd);
    if (!control && Message.hwnd != form && !IsChild(form, Message.hwnd))
        return false;

    if (isButtonDown(Message.message)) {
        // A press of any button moves the focus to the pressed control through the exit rule;
        // a refused move takes the whole press with it.
        TWinControl *target = control && control->TakesFocus() && IsWindowEnabled(control->Handle())
                                  ? control
                                  : nullptr;
        return Input(TInput::PressBegins, target);
    }
    if (isButtonUp(Message.message))
        return Input(TInput::PressReleased, nullptr, (Message.wParam & AnyButton) != 0);
    if (Message.message == WM_MOUSEMOVE) {
        if ((Message.wParam & AnyButton) == 0)
            Input(TInput::PointerFree);
        return Input(TInput::FollowsPress);
    }
    if (Message.message == WM_KEYDOWN) {
        const bool ctrlOrAlt = (GetKeyState(VK_CONTROL) < 0) || (GetKeyState(VK_MENU) < 0);
        if (Message.wParam == VK_TAB && !ctrlOrAlt) {
            moveByTab(GetKeyState(VK_SHIFT) < 0);
            return true;
        }
        // A focused button is pressed by either Enter key as well as by Space.
        if (Message.wParam == VK_RETURN && !ctrlOrAlt && GetKeyState(VK_SHIFT) >= 0) {
            if (dynamic_cast<TButton *>(control)) {
                Click(control);
                return true;
            }
        }
    }
    // The keys the system would turn into characters for Tab are gone with their key-down.
    return Message.message == WM_CHAR && Message.wParam == L'\t';
}

bool TFormInput::FilterControlMessage(TWinControl *Control, UINT Message, LRESULT &Result)
{
    if (Message == WM_KILLFOCUS && Input(TInput::FocusLeaves, Control)) {
        // The control being turned away never had the focus, so it does not lose it either.
        Result = 0;
        return true;
    }
    // A control entered unasked is turned away and entered later, as the program asks for it.
    if (Message == WM_SETFOCUS && Input(TInput::Entered, Control)) {
        Result = 0;
        return true;
    }
    return false;
}

void TFormInput::DeferInput(std::function<void()> Work)
{
    m_deferred.push_back(std::move(Work));
    PostMessageW(m_form.Handle(), InputMessage, 0, 0);
}

void TFormInput::RunDeferredInput()
{
    if (m_deferred.empty())
        return;
    // Taken off first: the work may open a box whose loop brings the next one.
    const std::function<void()> work = std::move(m_deferred.front());
    m_deferred.pop_front();
    work();
}

TFormCore::Control TFormInput::FocusedControl() const
{
    return m_form.ControlOf(GetFocus());
}

bool TFormInput::IsLive(Control control) const
{
    const HWND handle = WidgetOf(control)->Handle();
    return IsWindowEnabled(handle) && IsWindowVisible(handle);
}

TFormCore::Control TFormInput::FirstInTabOrder() const
{
    return FirstLiveIn(m_form.TabOrder());
}

void TFormInput::SetNativeFocus(Control control, TFocusCause cause)
{
    TWinControl *target = WidgetOf(control);
    ::SetFocus(target->Handle());
    if (auto *edit = dynamic_cast<TEdit *>(target); edit && TFormCore::SelectsOnEntry(cause))
        edit->SelectAll();
}

void TFormInput::ReturnNativeFocus(Control control)
{
    ::SetFocus(WidgetOf(control)->Handle());
}

void TFormInput::MoveLater()
{
    PostMessageW(m_form.Handle(), LaterMessage, 0, 0);
}

void TFormInput::TellFocus(Control control)
{
    NotifyWinEvent(EVENT_OBJECT_FOCUS, WidgetOf(control)->Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TFormInput::moveByTab(bool backward)
{
    // The keyboard is in use: the focus is shown from now on.
    SendMessageW(m_form.Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    TabInOrder(m_form.TabOrder(), backward);
}

} // namespace vcl
