// The simple message box and the error box.
#include "vcl/core/dialogs.h"

#include "vcl/application.h"
#include "vcl/core/placement.h"
#include "vcl/core/texts.h"
#include "vcl/form.h"
#include "vcl/formscreen.h"
#include "vcl/messagedialog.h"

#include <windows.h>

namespace vcl {

namespace {

// The monitor a box opens on: the one that shows the program's window.
HWND s_boxOwner = nullptr;
HHOOK s_centreHook = nullptr;

LRESULT CALLBACK centreBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        RECT frame{};
        GetWindowRect(box, &frame);
        const RECT work = WorkAreaOf(s_boxOwner);
        int left = 0;
        int top = 0;
        CentreOnScreen(frame.right - frame.left, frame.bottom - frame.top,
                       {work.left, work.top, work.right - work.left, work.bottom - work.top}, left,
                       top);
        SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Placed once: the hook goes as the box comes, after the other hooks have seen it.
        const LRESULT result = CallNextHookEx(s_centreHook, code, wParam, lParam);
        UnhookWindowsHookEx(s_centreHook);
        s_centreHook = nullptr;
        return result;
    }
    return CallNextHookEx(s_centreHook, code, wParam, lParam);
}

// Owned by the active window of the program, or its main form: a box stays above it and cannot
// be lost behind it, and the window takes no input while it is open.
HWND boxOwner()
{
    HWND owner = GetActiveWindow();
    if (!owner) {
        if (TApplication *application = TApplication::Instance();
            application && application->MainForm())
            owner = application->MainForm()->Handle();
    }
    return owner;
}

void runErrorBox(const String &text)
{
    const HWND owner = boxOwner();
    s_boxOwner = owner;
    s_centreHook = SetWindowsHookExW(WH_CBT, centreBox, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, text.c_str(), ApplicationTitle().c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    if (s_centreHook) {
        UnhookWindowsHookEx(s_centreHook);
        s_centreHook = nullptr;
    }
}

} // namespace

void ShowMessage(const String &Msg)
{
    RunMessageDialog(boxOwner(), ApplicationTitle(), Msg);
}

void ShowException(const String &Message)
{
    // The system's error box, with its icon and the sound of its kind.
    runErrorBox(MessageWithFullStop(Message));
}

} // namespace vcl
