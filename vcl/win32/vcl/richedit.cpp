// A multi-line text column with coloured lines.
#include "vcl/richedit.h"

#include "vcl/automation.h"
#include "vcl/contextmenu.h"
#include "vcl/core/columncolours.h"
#include "vcl/core/spokentext.h"
#include "vcl/form.h"
#include "vcl/richeditautomation.h"

#include <richedit.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace vcl {

TRichEdit::TRichEdit(TWinControl *parent)
{
    CreateControl(parent->Form(), MSFTEDIT_CLASS,
                  WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_RIGHT | ES_AUTOVSCROLL,
                  WS_EX_CLIENTEDGE);
}

TNativeRichEdit::~TNativeRichEdit()
{
    giveUpAutomation();
}

void TNativeRichEdit::HandleCreated()
{
    // Room for any table: the control's default limit is 32767 characters.
    SendMessageW(m_handle, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    followSystemColours();
}

void TNativeRichEdit::ApplyNativeFont(HFONT Font)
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

namespace {

bool highContrast()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

} // namespace

void TNativeRichEdit::followSystemColours()
{
    // Under a dark window colour (a dark scheme) the column keeps a light background with black
    // text; under a light one it follows the system's colours; the lines the handlers coloured
    // keep their colours either way. A high-contrast theme's colours are what its user chose to
    // read: the column takes them, its lines in its text colour or, those written in another
    // colour than black, in its colour for links, which it keeps distinct.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const TColumnColours colours =
        ColumnColoursFor({GetRValue(window), GetGValue(window), GetBValue(window)}, highContrast());
    const bool light = colours == TColumnColours::KeptLight;
    const bool wasTheme = m_themeColours;
    m_themeColours = colours == TColumnColours::Theme;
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
    if (m_themeColours || wasTheme)
        recolourLines();
}

COLORREF TNativeRichEdit::shownColour(TColor Colour) const
{
    if (!m_themeColours)
        return static_cast<COLORREF>(Colour);
    return GetSysColor(ThemeLine(Colour) == TThemeLine::Text ? COLOR_WINDOWTEXT : COLOR_HOTLIGHT);
}

void TNativeRichEdit::recolourLines()
{
    if (m_written.empty())
        return;
    // Line by line, where the program wrote them; the control counts a paragraph's end as one
    // character, which its text gives as "\r\n". The user's selection and the undo steps stay as
    // they were, and the control is drawn once, at the end.
    const String text = TWinControl::Text();
    CHARRANGE kept{};
    SendMessageW(m_handle, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    const bool couldUndo = SendMessageW(m_handle, EM_CANUNDO, 0, 0) != 0;
    SendMessageW(m_handle, WM_SETREDRAW, FALSE, 0);
    LONG start = 0;
    LONG position = 0;
    std::size_t line = 0;
    for (std::size_t i = 0; i < text.size() && line < m_written.size(); ++i, ++position) {
        if (text[i] != L'\r')
            continue;
        CHARRANGE range{start, position};
        SendMessageW(m_handle, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_COLOR;
        format.crTextColor = shownColour(m_written[line++]);
        SendMessageW(m_handle, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        if (i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        start = position + 1;
    }
    SendMessageW(m_handle, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    // The colour typed text takes at the caret, as the program last set it.
    CHARFORMAT2W caret{};
    caret.cbSize = sizeof(caret);
    caret.dwMask = CFM_COLOR;
    caret.crTextColor = shownColour(m_color);
    if (kept.cpMin == kept.cpMax)
        SendMessageW(m_handle, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&caret));
    if (!couldUndo)
        SendMessageW(m_handle, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(m_handle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_handle, nullptr, TRUE);
}

LRESULT TNativeRichEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = handle(message, wParam, lParam);
    if (m_automation)
        tellChanges();
    return result;
}

LRESULT TNativeRichEdit::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETOBJECT:
        // UI Automation asks for the column's provider: ours, which reads each line with what
        // it means. Active Accessibility gets the control's own answer.
        if (static_cast<LONG>(lParam) == static_cast<LONG>(uia::RootObjectId)) {
            if (const TAutomationCalls *calls = AutomationCalls()) {
                if (!m_automation) {
                    m_automation = new TRichEditAutomation(static_cast<TRichEdit *>(this));
                    // What the column holds now is where the provider starts: nothing to tell.
                    noteChanges();
                }
                return calls->ReturnRawElementProvider(m_handle, wParam, lParam, m_automation);
            }
        }
        break;
    case WM_DESTROY:
        giveUpAutomation();
        break;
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

void TNativeRichEdit::giveUpAutomation()
{
    if (!m_automation)
        return;
    // UI Automation lets go of the window's providers, and ours answers no more.
    if (const TAutomationCalls *calls = AutomationCalls(); calls && m_handle)
        calls->ReturnRawElementProvider(m_handle, 0, 0, nullptr);
    m_automation->Disconnect();
    m_automation->Release();
    m_automation = nullptr;
}

TNativeRichEdit::TChanges TNativeRichEdit::noteChanges()
{
    // Asked of the control itself, past this handling.
    CHARRANGE selection{};
    DefaultHandling(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const LRESULT length = DefaultHandling(WM_GETTEXTLENGTH, 0, 0);
    const TChanges changes{length != m_toldLength, selection.cpMin != m_toldSelection.cpMin ||
                                                       selection.cpMax != m_toldSelection.cpMax};
    m_toldLength = length;
    m_toldSelection = selection;
    return changes;
}

void TNativeRichEdit::tellChanges()
{
    const TChanges changes = noteChanges();
    if (changes.text)
        m_automation->Raise(uia::TextChangedEventId);
    if (changes.selection)
        m_automation->Raise(uia::TextSelectionChangedEventId);
}

String TNativeRichEdit::Spoken(TSpokenLines *Lines) const
{
    const auto &column = static_cast<const TRichEdit &>(*this);
    const String text = column.Text();
    std::vector<TColumnLine<String>> lines;
    std::size_t start = 0;
    for (std::size_t line = 0;; ++line) {
        const std::size_t end = text.find(L'\n', start);
        String shown = text.substr(start, end == String::npos ? String::npos : end - start);
        const TColor colour = line < m_written.size() ? m_written[line] : clBlack;
        String remark = column.Remark(shown, colour);
        lines.push_back({std::move(shown), std::move(remark)});
        if (end == String::npos)
            break;
        start = end + 1;
    }
    return SpokenText(lines, Lines);
}

bool TNativeRichEdit::ReadOnly() const
{
    const DWORD style =
        m_handle ? static_cast<DWORD>(GetWindowLongW(m_handle, GWL_STYLE)) : m_style;
    return (style & ES_READONLY) != 0;
}

COLORREF TNativeRichEdit::ShownLineColour(int Line) const
{
    const auto line = static_cast<std::size_t>(Line);
    return shownColour(Line >= 0 && line < m_written.size() ? m_written[line] : clBlack);
}

int TNativeRichEdit::LineHeight() const
{
    HDC surface = GetDC(m_handle);
    const HGDIOBJ was = SelectObject(surface, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(surface, &metrics);
    SelectObject(surface, was);
    ReleaseDC(m_handle, surface);
    return static_cast<int>(metrics.tmHeight);
}

void TNativeRichEdit::PublishAutomationName()
{
    if (m_handle && !AccessibleName().empty())
        SendMessageW(m_handle, EM_SETUIANAME, 0,
                     reinterpret_cast<LPARAM>(AccessibleName().c_str()));
}

void TNativeRichEdit::pastePlainText()
{
    // A column holds numbers in the colours the program gives them: what is pasted is the
    // clipboard's plain text, in the colour at the caret.
    if ((GetWindowLongW(m_handle, GWL_STYLE) & ES_READONLY) == 0)
        SendMessageW(m_handle, EM_PASTESPECIAL, CF_UNICODETEXT, 0);
}

void TRichEdit::Clear()
{
    m_written.clear();
    SetTextRaw(String());
    SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
}

void TRichEdit::SetSelColor(TColor Color)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    m_color = Color;
    format.crTextColor = shownColour(Color);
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
    // Its colour as written, for a change of the column's colours (one per paragraph, in order).
    m_written.push_back(m_color);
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
