// A multi-line text column with coloured lines.
#include "vcl/richedit.h"

#include "vcl/contextmenu.h"
#include "vcl/core/columncolours.h"
#include "vcl/form.h"

#include <richedit.h>

#include <cstdlib>

namespace vcl {

TRichEdit::TRichEdit(TWinControl *parent)
{
    CreateControl(parent->Form(), MSFTEDIT_CLASS,
                  WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_RIGHT | ES_AUTOVSCROLL,
                  WS_EX_CLIENTEDGE);
}

void TRichEdit::HandleCreated()
{
    // Room for any table: the control's default limit is 32767 characters.
    SendMessageW(m_handle, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    followSystemColours();
}

void TRichEdit::ApplyNativeFont(HFONT Font)
{
    LOGFONTW font{};
    if (!GetObjectW(Font, sizeof(font), &font))
        return;
    // The size in twips, as the control turns it back into pixels on its own surface.
    HDC surface = GetDC(m_handle);
    const int pixelsPerInch = GetDeviceCaps(surface, LOGPIXELSY);
    ReleaseDC(m_handle, surface);
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_SIZE;
    format.yHeight = MulDiv(std::abs(font.lfHeight), 1440, pixelsPerInch > 0 ? pixelsPerInch : 96);
    lstrcpynW(format.szFaceName, font.lfFaceName, LF_FACESIZE);
    // The text there is and the text that is typed or added later. A change of format is an
    // edit the control can undo: one the user did not make is no step of "Rückgängig".
    const bool couldUndo = SendMessageW(m_handle, EM_CANUNDO, 0, 0) != 0;
    SendMessageW(m_handle, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    SendMessageW(m_handle, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    if (!couldUndo)
        SendMessageW(m_handle, EM_EMPTYUNDOBUFFER, 0, 0);
    if (IsWindowVisible(m_handle))
        InvalidateRect(m_handle, nullptr, TRUE);
}

void TRichEdit::followSystemColours()
{
    // Under a dark window colour (a dark scheme, high contrast black) the column keeps a light
    // background with black text; under a light one it follows the system's colours. The
    // lines the handlers coloured keep their colours either way.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const bool light = ColumnKeepsLight({GetRValue(window), GetGValue(window), GetBValue(window)});
    const auto colourRef = [](TRgb colour) {
        return RGB(colour.Red, colour.Green, colour.Blue);
    };
    SendMessageW(m_handle, EM_SETBKGNDCOLOR, light ? FALSE : TRUE,
                 light ? colourRef(LightColumnBackground) : 0);
    // The colour of text that nothing coloured: typed text, and the empty lines.
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.dwEffects = light ? 0 : CFE_AUTOCOLOR;
    format.crTextColor = colourRef(LightColumnText);
    SendMessageW(m_handle, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

LRESULT TRichEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CONTEXTMENU:
        ShowEditingMenu(m_handle, lParam, (GetWindowLongW(m_handle, GWL_STYLE) & ES_READONLY) == 0);
        return 0;
    case WM_KEYDOWN: {
        // The control pastes Ctrl+V and Shift+Insert by itself, formats and pictures included.
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool alt = GetKeyState(VK_MENU) < 0;
        if (!alt &&
            ((wParam == 'V' && ctrl && !shift) || (wParam == VK_INSERT && shift && !ctrl))) {
            pastePlainText();
            return 0;
        }
        break;
    }
    case WM_PASTE:
        pastePlainText();
        return 0;
    case WM_SYSCOLORCHANGE: {
        const LRESULT result = DefaultHandling(message, wParam, lParam);
        followSystemColours();
        return result;
    }
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

void TRichEdit::PublishAutomationName()
{
    if (m_handle && !AccessibleName().empty())
        SendMessageW(m_handle, EM_SETUIANAME, 0,
                     reinterpret_cast<LPARAM>(AccessibleName().c_str()));
}

void TRichEdit::pastePlainText()
{
    // A column holds numbers in the colours the program gives them: what is pasted is the
    // clipboard's plain text, in the colour at the caret.
    if ((GetWindowLongW(m_handle, GWL_STYLE) & ES_READONLY) == 0)
        SendMessageW(m_handle, EM_PASTESPECIAL, CF_UNICODETEXT, 0);
}

void TRichEdit::Clear()
{
    SetTextRaw(String());
    SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
}

void TRichEdit::SetSelColor(TColor Color)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = static_cast<COLORREF>(Color);
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void TRichEdit::AddLine(const String &Text)
{
    // The caret goes to the end, keeping the colour set at it; the line then takes that colour.
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    CHARRANGE end{-1, -1};
    SendMessageW(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    format.dwMask = CFM_COLOR;
    format.dwEffects &= ~CFE_AUTOCOLOR;
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    const String line = Text + L"\r";
    SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
}

void TRichEdit::SetReadOnly(bool ReadOnly)
{
    if (HandleAllocated()) {
        SendMessageW(m_handle, EM_SETREADONLY, ReadOnly ? TRUE : FALSE, 0);
        return;
    }
    m_style = ReadOnly ? m_style | ES_READONLY : m_style & ~static_cast<DWORD>(ES_READONLY);
}

String TRichEdit::Text() const
{
    String text = TWinControl::Text();
    // The control ends its paragraphs with "\r"; lines are separated by "\n" here.
    String lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            lines += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

} // namespace vcl
