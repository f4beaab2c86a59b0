// A single-line edit field.
#include "vcl/edit.h"

#include "vcl/form.h"

#include <imm.h>

namespace vcl {

namespace {

// The German context menu's commands, as the messages the field itself understands.
enum MenuCommand : UINT { Undo = 1, Cut, Copy, Paste, Delete, SelectAllText };

// Messages that change the text, which something other than typing may send.
bool editsText(UINT message)
{
    switch (message) {
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        return true;
    default:
        return false;
    }
}

} // namespace

TEdit::TEdit(TWinControl *parent)
{
    CreateControl(parent->Form(), L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
}

void TEdit::SetText(const String &Text)
{
    m_settingText = true;
    SetTextRaw(Text);
    m_settingText = false;
}

void TEdit::SetFocus()
{
    if (!m_form->FocusControl(this))
        return;
    SelectAll();
}

void TEdit::SelectAll()
{
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TEdit::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TEdit::CommitPendingInput()
{
    // An input method's composition goes into the field as the next key would put it there.
    if (GetFocus() != m_handle)
        return;
    const HIMC context = ImmGetContext(m_handle);
    if (!context)
        return;
    const bool composing = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0) > 0;
    if (composing)
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ImmReleaseContext(m_handle, context);
    if (!composing)
        return;
    // Some systems hand the completed text over as characters posted to the field rather than
    // at once; the check that follows must see them, and they must not land where the focus
    // goes next.
    MSG message{};
    while (PeekMessageW(&message, m_handle, WM_IME_CHAR, WM_IME_CHAR, PM_REMOVE) ||
           PeekMessageW(&message, m_handle, WM_CHAR, WM_CHAR, PM_REMOVE))
        DispatchMessageW(&message);
}

LRESULT TEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (editsText(message) && !m_settingText) {
        // An edit from outside (an assistive technology's) acts as typing does: the focus
        // comes here first, and a refused move changes nothing.
        if (!m_form->PrepareInput(this))
            return message == WM_SETTEXT ? FALSE : 0;
    }
    switch (message) {
    case WM_CONTEXTMENU:
        showContextMenu(lParam);
        return 0;
    case WM_DROPFILES:
        return 0;
    case WM_KEYDOWN:
        // Ctrl+A selects the whole text, as the field's menu item "Alles markieren" does; not
        // every version of the system's edit control does it by itself.
        if (wParam == 'A' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
            SelectAll();
            return 0;
        }
        return DefaultHandling(message, wParam, lParam);
    case WM_CHAR:
        // The character Ctrl+A makes, which the control would answer with a beep.
        if (wParam == 0x01)
            return 0;
        return DefaultHandling(message, wParam, lParam);
    default:
        return DefaultHandling(message, wParam, lParam);
    }
}

void TEdit::showContextMenu(LPARAM position)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(m_handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    const bool readOnly = (GetWindowLongW(m_handle, GWL_STYLE) & ES_READONLY) != 0;
    const bool canPaste = IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
    const auto state = [](bool enabled) {
        return enabled ? MF_ENABLED : MF_GRAYED;
    };

    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | state(SendMessageW(m_handle, EM_CANUNDO, 0, 0) != 0), Undo,
                L"&Rückgängig");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | state(selected && !readOnly), Cut, L"&Ausschneiden");
    AppendMenuW(menu, MF_STRING | state(selected), Copy, L"&Kopieren");
    AppendMenuW(menu, MF_STRING | state(canPaste && !readOnly), Paste, L"&Einfügen");
    AppendMenuW(menu, MF_STRING | state(selected && !readOnly), Delete, L"&Löschen");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | state(GetWindowTextLengthW(m_handle) > 0), SelectAllText,
                L"Alles &markieren");

    POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    if (position == -1) { // from the keyboard: at the field
        RECT r{};
        GetWindowRect(m_handle, &r);
        at = {r.left + 4, r.bottom};
    }
    const UINT command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                                        at.y, 0, m_handle, nullptr);
    DestroyMenu(menu);
    // The field has the focus while its own menu is open, so these edits are the user's.
    switch (command) {
    case Undo:
        SendMessageW(m_handle, WM_UNDO, 0, 0);
        break;
    case Cut:
        SendMessageW(m_handle, WM_CUT, 0, 0);
        break;
    case Copy:
        SendMessageW(m_handle, WM_COPY, 0, 0);
        break;
    case Paste:
        SendMessageW(m_handle, WM_PASTE, 0, 0);
        break;
    case Delete:
        SendMessageW(m_handle, WM_CLEAR, 0, 0);
        break;
    case SelectAllText:
        SelectAll();
        break;
    default:
        break;
    }
}

} // namespace vcl
