// A single-line edit field.
#include "vcl/edit.h"

#include "vcl/contextmenu.h"
#include "vcl/form.h"

#include <imm.h>

namespace vcl {

namespace {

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

String TEdit::Text() const
{
    return TWinControl::Text();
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
    selectAll();
}

void TNativeEdit::selectAll()
{
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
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

LRESULT TNativeEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (editsText(message) && !m_settingText)
        return editFromOutside(message, wParam, lParam);
    switch (message) {
    case WM_CONTEXTMENU:
        ShowEditingMenu(m_handle, lParam, true);
        return 0;
    case WM_DROPFILES:
        return 0;
    case WM_KEYDOWN:
        // Ctrl+A selects the whole text, as the field's menu item "Alles markieren" does; not
        // every version of the system's edit control does it by itself.
        if (wParam == 'A' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
            selectAll();
            return 0;
        }
        return DefaultHandling(message, wParam, lParam);
    case WM_CHAR:
        // A single-line field takes no line break and no escape, and answers them, as it
        // answers the character Ctrl+A makes, with a beep; nothing is to happen here.
        if (wParam == 0x01 || wParam == L'\r' || wParam == L'\n' || wParam == 0x1B)
            return 0;
        return DefaultHandling(message, wParam, lParam);
    default:
        return DefaultHandling(message, wParam, lParam);
    }
}

LRESULT TNativeEdit::editFromOutside(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The text it brings is copied first: what another process sent is the system's copy, kept
    // only until the sender is answered, and an edit put off outlives the message.
    const bool bringsText = message == WM_SETTEXT || message == EM_REPLACESEL;
    const String text = bringsText && lParam ? reinterpret_cast<const wchar_t *>(lParam) : L"";
    if (m_form->InputRunsExit(this) || m_form->InputWaits()) {
        // The exit event of the field that holds the focus runs first, and its box would keep
        // the sender waiting, in this thread or another: it is answered now as the field
        // answers an edit it takes, and the edit is made once the messages before it are. Input
        // put off before it (a press) is made first, in the order it came, even where this edit
        // alone would run no exit.
        const LRESULT taken =
            message == WM_SETTEXT || message == WM_UNDO || message == EM_UNDO ? TRUE : 0;
        AnswerSenderNow(taken);
        m_form->DeferInput(
            [this, message, wParam, text] { applyFromOutside(message, wParam, text); });
        return taken;
    }
    return applyFromOutside(message, wParam, text);
}

LRESULT TNativeEdit::applyFromOutside(UINT message, WPARAM wParam, const String &text)
{
    // An edit from outside (an assistive technology's) acts as typing does: the focus comes
    // here first, and a refused move changes nothing.
    if (!m_form->PrepareInput(this) || !m_handle)
        return message == WM_SETTEXT ? FALSE : 0;
    const bool bringsText = message == WM_SETTEXT || message == EM_REPLACESEL;
    const LRESULT result =
        DefaultHandling(message, wParam, bringsText ? reinterpret_cast<LPARAM>(text.c_str()) : 0);
    // The caret stands after the new text, where typing goes on.
    if (message == WM_SETTEXT)
        SendMessageW(m_handle, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
    return result;
}

} // namespace vcl
