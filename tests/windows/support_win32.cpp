// Helpers of the Windows tests: running the message loop for a while, and reading boxes.
#include "support_win32.h"

#include "vcl/application.h"

#include <chrono>

bool processUntil(const std::function<bool()> &done, int milliseconds)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        vcl::TApplication::Instance()->ProcessMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void processFor(int milliseconds)
{
    processUntil([] { return false; }, milliseconds);
}

BoxCatcher::BoxCatcher()
    : m_hook(SetWindowsHookExW(WH_CBT, &BoxCatcher::hook, nullptr, GetCurrentThreadId()))
{
    // The hook runs only for boxes opened later on this thread, when this is set.
    s_current = this;
}

BoxCatcher::~BoxCatcher()
{
    UnhookWindowsHookEx(m_hook);
    s_current = nullptr;
}

LRESULT CALLBACK BoxCatcher::hook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && s_current) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (std::wstring(className) == L"#32770") {
            Box box;
            wchar_t text[512] = {};
            GetWindowTextW(window, text, 512);
            box.title = text;
            // The message of a message box is its static control 0xFFFF; its icon is a static
            // control of the icon kind that holds one.
            GetDlgItemTextW(window, 0xFFFF, text, 512);
            box.text = text;
            for (HWND child = GetWindow(window, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                const auto style = GetWindowLongW(child, GWL_STYLE);
                if ((style & SS_TYPEMASK) == SS_ICON && SendMessageW(child, STM_GETICON, 0, 0))
                    box.errorIcon = true;
            }
            s_current->boxes.push_back(box);
            // Closed with its one button once it runs its loop.
            PostMessageW(window, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
