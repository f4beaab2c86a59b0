// The simple message box: a silent dialog of the program's own that looks like the system's.
#include "vcl/messagedialog.h"

#include "vcl/core/placement.h"
#include "vcl/formscreen.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vcl {

namespace {

// The message's static control has the id that the system's boxes give theirs.
constexpr int TextId = 0xFFFF;
constexpr UINT_PTR ButtonSubclassId = 0x4D44;
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME;

struct DialogState
{
    String caption;
    String text;
    HFONT font = nullptr;
    // Where the band with the button begins, in client pixels.
    int bandTop = 0;
};

DialogState *stateOf(HWND dialog)
{
    return reinterpret_cast<DialogState *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

int scaled(int value, int pixelsPerInch)
{
    return MulDiv(value, pixelsPerInch, 96);
}

// The system's font for message boxes, for the pixels per inch given where the system can make
// it for them (Windows 10 1607 and later), else as it is for the system's setting.
HFONT messageFont(int pixelsPerInch)
{
    using ForDpi = BOOL(WINAPI *)(UINT, UINT, void *, UINT, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    const bool got = forDpi ? forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                     static_cast<UINT>(pixelsPerInch)) != FALSE
                            : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics),
                                                    &metrics, 0) != FALSE;
    if (!got)
        return nullptr;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

SIZE measure(HWND dialog, HFONT font, const String &text, int maxWidth, UINT flags)
{
    HDC dc = GetDC(dialog);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT r{0, 0, maxWidth, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              flags | DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// Lays the box out for the pixels per inch given: the text in the upper part, wrapped to a
// width that suits the monitor, and the button at the right of the band below it. Placed
// centred on the work area of the monitor that shows its owner, or at the place given.
void layOut(HWND dialog, DialogState &state, int pixelsPerInch, const RECT *place)
{
    const HFONT font = messageFont(pixelsPerInch);
    const HFONT old = std::exchange(state.font, font);
    const HWND text = GetDlgItem(dialog, TextId);
    const HWND button = GetDlgItem(dialog, IDOK);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (old)
        DeleteObject(old);

    const HWND owner = GetWindow(dialog, GW_OWNER);
    const RECT work = WorkAreaOf(owner ? owner : dialog);
    const int margin = scaled(12, pixelsPerInch);
    const int textTop = scaled(24, pixelsPerInch);
    const int buttonWidth = scaled(88, pixelsPerInch);
    const int buttonHeight = scaled(26, pixelsPerInch);
    const int bandPadding = scaled(11, pixelsPerInch);
    const int widest =
        std::max<int>(scaled(100, pixelsPerInch), (work.right - work.left) * 5 / 8 - 2 * margin);
    const SIZE textSize = measure(dialog, font, state.text, widest, DT_WORDBREAK | DT_EDITCONTROL);
    // The caption fits beside the close box.
    const SIZE captionSize = measure(dialog, font, state.caption, 0, DT_SINGLELINE);
    const int clientWidth =
        std::max<int>({textSize.cx + 2 * margin, buttonWidth + 2 * margin,
                       captionSize.cx + scaled(64, pixelsPerInch), scaled(160, pixelsPerInch)});
    state.bandTop = textTop + textSize.cy + textTop;
    const int clientHeight = state.bandTop + buttonHeight + 2 * bandPadding;
    MoveWindow(text, margin, textTop, clientWidth - 2 * margin, textSize.cy, FALSE);
    MoveWindow(button, clientWidth - margin - buttonWidth, state.bandTop + bandPadding, buttonWidth,
               buttonHeight, FALSE);

    const RECT frame =
        FrameForClient(clientWidth, clientHeight, DialogStyle, DialogExStyle, pixelsPerInch);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    int left = 0;
    int top = 0;
    if (place) {
        left = place->left;
        top = place->top;
    } else {
        CentreOnScreen(width, height,
                       {work.left, work.top, work.right - work.left, work.bottom - work.top}, left,
                       top);
    }
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(dialog, nullptr, TRUE);
}

void copyToClipboard(HWND dialog)
{
    const DialogState *state = stateOf(dialog);
    if (!state || !OpenClipboard(dialog))
        return;
    const String text = MessageDialogClipboardText(state->caption, state->text);
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    EmptyClipboard();
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void *target = GlobalLock(memory)) {
            std::memcpy(target, text.c_str(), bytes);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory))
                GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR /*id*/, DWORD_PTR /*data*/)
{
    switch (message) {
    case WM_GETDLGCODE:
        // The dialog manager answers a character that is no button's mnemonic with a beep; the
        // button takes the characters itself and does nothing with them.
        return DefSubclassProc(button, message, wParam, lParam) | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if ((wParam == 'C' || wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0 &&
            GetKeyState(VK_MENU) >= 0) {
            copyToClipboard(GetParent(button));
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, &buttonProc, ButtonSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

void setDialogResult(HWND dialog, LRESULT result)
{
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto *state = reinterpret_cast<DialogState *>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetWindowTextW(dialog, state->caption.c_str());
        // The box lays itself out again when it moves to a monitor with other pixels per inch;
        // the dialog manager's own scaling would undo that.
        using Behaviour = BOOL(WINAPI *)(HWND, int, int);
        if (const auto behaviour = reinterpret_cast<Behaviour>(reinterpret_cast<void (*)()>(
                GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior"))))
            behaviour(dialog, 1 /* DDC_DISABLE_ALL */, 1);
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        CreateWindowExW(0, L"STATIC", state->text.c_str(),
                        WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0, 0, 0, 0,
                        dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(TextId)), instance,
                        nullptr);
        const HWND button = CreateWindowExW(
            0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
            0, 0, 0, 0, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance,
            nullptr);
        SetWindowSubclass(button, &buttonProc, ButtonSubclassId, 0);
        layOut(dialog, *state, PixelsPerInchOf(dialog), nullptr);
        // Focus rectangles and underlined letters as the last input asks: shown after a key.
        SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
        SetForegroundWindow(dialog);
        SetFocus(button);
        return FALSE;
    }
    case WM_COMMAND:
        // The button, Enter, Esc and the close box all close the box.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_ERASEBKGND: {
        // The text stands on the window's colour, the button on the band in the face colour,
        // as in the system's boxes; both follow the system's colours, high contrast included.
        const DialogState *state = stateOf(dialog);
        RECT client{};
        GetClientRect(dialog, &client);
        RECT upper = client;
        RECT band = client;
        upper.bottom = band.top = state ? state->bandTop : client.bottom;
        const auto dc = reinterpret_cast<HDC>(wParam);
        FillRect(dc, &upper, GetSysColorBrush(COLOR_WINDOW));
        FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
        setDialogResult(dialog, TRUE);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_DPICHANGED:
        if (DialogState *state = stateOf(dialog))
            layOut(dialog, *state, HIWORD(wParam), reinterpret_cast<const RECT *>(lParam));
        setDialogResult(dialog, 0);
        return TRUE;
    case WM_DESTROY:
        if (DialogState *state = stateOf(dialog); state && state->font) {
            DeleteObject(state->font);
            state->font = nullptr;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

String MessageDialogClipboardText(const String &Caption, const String &Text)
{
    const String rule = L"---------------------------\r\n";
    return rule + Caption + L"\r\n" + rule + Text + L"\r\n" + rule + L"OK   \r\n" + rule;
}

void RunMessageDialog(HWND Owner, const String &Caption, const String &Text)
{
    // A template with no controls: the box makes its two itself, measured for its text. Its
    // place in the template is its owner's corner, so that it is made on its owner's monitor
    // and laid out for that monitor's pixels per inch from the start.
    struct alignas(DWORD) Template
    {
        DLGTEMPLATE dialog;
        WORD menu;
        WORD windowClass;
        WORD title;
    };
    Template blank{};
    blank.dialog.style = DialogStyle;
    blank.dialog.dwExtendedStyle = DialogExStyle;
    DialogState state{Caption, Text};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &blank.dialog, Owner, &dialogProc,
                            reinterpret_cast<LPARAM>(&state));
    if (state.font)
        DeleteObject(state.font);
}

} // namespace vcl
