// A second yardstick for start-up on Windows: the program's seven controls as a plain Win32
// program writes them, each made once at its place with the program's TrueType face and no
// hooks of its own, so that everything the layer adds shows against it.
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HFONT font(int points)
{
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       L"Microsoft Sans Serif");
}

struct Control
{
    const wchar_t *className;
    const wchar_t *text;
    DWORD style;
    DWORD exStyle;
    RECT bounds; // left, top, width, height
    int points;
};

} // namespace

int main()
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    LoadLibraryW(L"Msftedit.dll");
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"Controls";
    RegisterClassExW(&windowClass);
    RECT frame{0, 0, 557, 309};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const HWND window = CreateWindowExW(0, L"Controls", L"Controls", WS_OVERLAPPEDWINDOW, 183, 7,
                                        frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                        nullptr, instance, nullptr);

    constexpr DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD column = WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_RIGHT | ES_AUTOVSCROLL;
    const Control described[] = {
        {L"EDIT", L"149", edit, WS_EX_CLIENTEDGE, {24, 8, 113, 28}, 12},
        {L"EDIT", L"24", edit, WS_EX_CLIENTEDGE, {216, 8, 113, 28}, 12},
        {L"BUTTON", L"berechnen", WS_TABSTOP | BS_PUSHBUTTON, 0, {400, 8, 121, 25}, 8},
        {MSFTEDIT_CLASS, L"", column | ES_READONLY, WS_EX_CLIENTEDGE, {16, 48, 121, 257}, 12},
        {MSFTEDIT_CLASS, L"", column, WS_EX_CLIENTEDGE, {216, 48, 113, 257}, 12},
        {MSFTEDIT_CLASS, L"", column, WS_EX_CLIENTEDGE, {400, 48, 121, 257}, 12},
        {L"STATIC", L"*", SS_LEFT | SS_NOPREFIX, 0, {176, 8, 10, 29}, 18},
    };
    for (const Control &c : described) {
        const HWND control = CreateWindowExW(
            c.exStyle, c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, c.bounds.left,
            c.bounds.top, c.bounds.right, c.bounds.bottom, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font(c.points)), FALSE);
    }
    ShowWindow(window, SW_SHOWDEFAULT);
    SetFocus(GetWindow(window, GW_CHILD));
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
