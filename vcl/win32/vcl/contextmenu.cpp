// The German context menu of the fields and the columns.
#include "vcl/contextmenu.h"

#include "vcl/formscreen.h"

#include <windowsx.h>

namespace vcl {

namespace {

enum MenuCommand : UINT { Undo = 1, Cut, Copy, Paste, Delete, SelectAllText };

UINT state(bool enabled)
{
    return enabled ? MF_ENABLED : MF_GRAYED;
}

// Where the menu that the keyboard opens goes: below the caret, as the system's own fields
// place theirs, the offset scaled for the monitor; below the control's corner where no caret
// shows.
POINT keyboardMenuPlace(HWND Control)
{
    const int pixelsPerInch = PixelsPerInchOf(Control);
    const int offset = MulDiv(4, pixelsPerInch, 96);
    POINT caret{};
    if (GetFocus() == Control && GetCaretPos(&caret)) {
        // The caret's line is as high as the control's font.
        TEXTMETRICW metrics{};
        HDC surface = GetDC(Control);
        const HGDIOBJ previous = SelectObject(
            surface, reinterpret_cast<HGDIOBJ>(SendMessageW(Control, WM_GETFONT, 0, 0)));
        GetTextMetricsW(surface, &metrics);
        SelectObject(surface, previous);
        ReleaseDC(Control, surface);
        RECT client{};
        GetClientRect(Control, &client);
        if (PtInRect(&client, caret)) {
            POINT at{caret.x + offset, caret.y + metrics.tmHeight};
            ClientToScreen(Control, &at);
            return at;
        }
    }
    RECT r{};
    GetWindowRect(Control, &r);
    return {r.left + offset, r.bottom};
}

} // namespace

void ShowEditingMenu(HWND Control, LPARAM Position, bool Editable)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    const bool readOnly = (GetWindowLongW(Control, GWL_STYLE) & ES_READONLY) != 0;
    const bool canPaste = IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;

    HMENU menu = CreatePopupMenu();
    if (Editable) {
        AppendMenuW(menu, MF_STRING | state(SendMessageW(Control, EM_CANUNDO, 0, 0) != 0), Undo,
                    L"&R\u00FCckg\u00E4ngig");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING | state(selected && !readOnly), Cut, L"&Ausschneiden");
    }
    AppendMenuW(menu, MF_STRING | state(selected), Copy, L"&Kopieren");
    if (Editable) {
        AppendMenuW(menu, MF_STRING | state(canPaste && !readOnly), Paste, L"&Einf\u00FCgen");
        AppendMenuW(menu, MF_STRING | state(selected && !readOnly), Delete, L"&L\u00F6schen");
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | state(GetWindowTextLengthW(Control) > 0), SelectAllText,
                L"Alles &markieren");

    // Shift+F10 and the menu key send -1 for both coordinates; on 64-bit Windows the whole
    // parameter is then not -1, so each coordinate is looked at on its own.
    POINT at{GET_X_LPARAM(Position), GET_Y_LPARAM(Position)};
    if (at.x == -1 && at.y == -1)
        at = keyboardMenuPlace(Control);
    const UINT command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                                        at.y, 0, Control, nullptr);
    DestroyMenu(menu);
    // The control has the focus while its own menu is open, so these edits are the user's.
    switch (command) {
    case Undo:
        SendMessageW(Control, WM_UNDO, 0, 0);
        break;
    case Cut:
        SendMessageW(Control, WM_CUT, 0, 0);
        break;
    case Copy:
        SendMessageW(Control, WM_COPY, 0, 0);
        break;
    case Paste:
        SendMessageW(Control, WM_PASTE, 0, 0);
        break;
    case Delete:
        SendMessageW(Control, WM_CLEAR, 0, 0);
        break;
    case SelectAllText:
        SendMessageW(Control, EM_SETSEL, 0, -1);
        break;
    default:
        break;
    }
}

} // namespace vcl
