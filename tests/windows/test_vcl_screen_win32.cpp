// Tests of the layer on Win32: the layout by the font and the monitor's pixels per inch, the boxes'
// place, the colours.
#include "probeform_win32.h"
#include "support_win32.h"

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/core/placement.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/formscreen.h"
#include "vcl/richedit.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>
#include <initguid.h>
#include <oleacc.h>
#include <richedit.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace vcl;
using namespace win32probe;

namespace {

// Every monitor under Wine has the system's pixels per inch. The program asks the shell's
// scaling library for a monitor's (GetDpiForMonitor, looked up by name at its first use): from
// the start, the test answers that look-up with a function of its own, which gives
// s_monitorPixelsPerInch where it is set and Windows' answer elsewhere.
UINT s_monitorPixelsPerInch = 0;
using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
using GetProcAddressFunction = FARPROC(WINAPI *)(HMODULE, LPCSTR);
GetDpiForMonitorFunction s_getDpiForMonitor = nullptr;
GetProcAddressFunction s_getProcAddress = nullptr;

HRESULT WINAPI monitorPixelsPerInch(HMONITOR monitor, int type, UINT *x, UINT *y)
{
    if (s_monitorPixelsPerInch == 0 && s_getDpiForMonitor)
        return s_getDpiForMonitor(monitor, type, x, y);
    *x = *y = s_monitorPixelsPerInch ? s_monitorPixelsPerInch : 96;
    return S_OK;
}

FARPROC WINAPI lookUp(HMODULE library, LPCSTR name)
{
    const FARPROC found = s_getProcAddress(library, name);
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) && lstrcmpA(name, "GetDpiForMonitor") == 0) {
        s_getDpiForMonitor =
            reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<ULONG_PTR>(found));
        return reinterpret_cast<FARPROC>(reinterpret_cast<ULONG_PTR>(&monitorPixelsPerInch));
    }
    return found;
}

const bool s_lookUpReplaced = [] {
    s_getProcAddress = reinterpret_cast<GetProcAddressFunction>(
        replaceImport(L"kernel32.dll", "GetProcAddress", reinterpret_cast<ULONG_PTR>(&lookUp)));
    return s_getProcAddress != nullptr;
}();

// A window Windows makes on one monitor and the program places on another, with twice the
// pixels per inch: it is laid out for the monitor it is shown on.
TEST(Scaling, TheFormIsLaidOutForTheMonitorAtItsDesignedPlace)
{
    ASSERT_TRUE(s_lookUpReplaced);
    double here = 0;
    {
        ProbeForm form;
        here = form.ScaleFactor();
    }
    s_monitorPixelsPerInch = 2 * static_cast<UINT>(PixelsPerInchOf(GetDesktopWindow()));
    ProbeForm form;
    s_monitorPixelsPerInch = 0;
    EXPECT_GT(form.ScaleFactor(), 1.8 * here);
    RECT field{};
    GetWindowRect(form.first->Handle(), &field);
    EXPECT_EQ(field.right - field.left, std::lround(100 * form.ScaleFactor()));
}

// A control's place and font height as the system has them.
struct Placed
{
    RECT rect;
    LONG fontHeight;
};

Placed placed(TWinControl *control)
{
    Placed result{};
    GetWindowRect(control->Handle(), &result.rect);
    MapWindowPoints(nullptr, GetParent(control->Handle()), reinterpret_cast<POINT *>(&result.rect),
                    2);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control->Handle(), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    result.fontHeight = font.lfHeight;
    return result;
}

// The description is laid out for a form font 13 pixels high; a form font twice as high, as a
// screen with twice the pixels per inch makes it, doubles the layout. A control made before the
// form font changed follows it as well as one made after.
TEST(Scaling, LayoutFollowsTheRealHeightOfTheFormFont)
{
    for (const bool fontFirst : {true, false}) {
        TForm form;
        TEdit *edit = nullptr;
        if (!fontFirst)
            edit = new TEdit(&form);
        form.SetFormFont(L"MS Sans Serif", 16);
        if (fontFirst)
            edit = new TEdit(&form);
        edit->SetBounds(10, 20, 100, 26);
        edit->SetFont(L"MS Sans Serif", 12);
        const double factor = form.ScaleFactor();
        EXPECT_GT(factor, 1.7) << "a 16-point form font is about 26 pixels high";
        const Placed control = placed(edit);
        EXPECT_EQ(control.rect.left, std::lround(10 * factor));
        EXPECT_EQ(control.rect.top, std::lround(20 * factor));
        EXPECT_EQ(control.rect.right - control.rect.left, std::lround(100 * factor));
        EXPECT_EQ(control.rect.bottom - control.rect.top, std::lround(26 * factor));
        EXPECT_EQ(control.fontHeight, -std::lround(16 * factor)) << "12 points, designed 16 px";
    }
}

TEST(Scaling, DesignedFormFontKeepsTheLayoutNearlyAsDesigned)
{
    TForm form;
    form.SetFormFont(L"MS Sans Serif", 8);
    auto *edit = new TEdit(&form);
    edit->SetBounds(24, 8, 113, 28);
    // The font that stands in for the designed one may be a pixel higher or lower.
    EXPECT_NEAR(form.ScaleFactor(), 1.0, 2.0 / TForm::DesignTextHeight);
    const Placed control = placed(edit);
    EXPECT_EQ(control.rect.right - control.rect.left, std::lround(113 * form.ScaleFactor()));
}

TEST(Placement, BoxCentredOnTheAreaAndKeptOnIt)
{
    int left = 0;
    int top = 0;
    // The right one of two monitors side by side, its taskbar at the bottom.
    CentreOnScreen(300, 100, {1024, 0, 1024, 728}, left, top);
    EXPECT_EQ(left, 1024 + 362);
    EXPECT_EQ(top, 314);
    // A box larger than the area starts at its top-left corner.
    CentreOnScreen(700, 500, {0, 0, 640, 480}, left, top);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
}

// Which windows heard of a change of the system's colours.
std::vector<HWND> s_colourChanges;

LRESULT CALLBACK recordColourChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR)
{
    if (message == WM_SYSCOLORCHANGE)
        s_colourChanges.push_back(window);
    return DefSubclassProc(window, message, wParam, lParam);
}

// The colour of text that nothing coloured in a column, and whether it is the system's.
std::pair<COLORREF, bool> defaultTextColour(HWND column)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(column, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return {format.crTextColor, (format.dwEffects & CFE_AUTOCOLOR) != 0};
}

// The column's background, read as the control answers a new one (the same one again).
COLORREF backgroundOf(HWND column, COLORREF assumed)
{
    const auto previous =
        static_cast<COLORREF>(SendMessageW(column, EM_SETBKGNDCOLOR, FALSE, assumed));
    SendMessageW(column, EM_SETBKGNDCOLOR, FALSE, previous);
    return previous;
}

// A dark window colour (high contrast black, a dark scheme) while the program runs: the lines
// the handlers write black would be black on black, so the columns keep a light background
// with black text, and follow the system again when it is light again.
TEST(Colours, ColumnsStayReadableUnderADarkWindowColour)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    const HWND column = form.column->Handle();
    EXPECT_EQ(defaultTextColour(column).second, true) << "a light scheme's column follows it";
    s_colourChanges.clear();
    SetWindowSubclass(column, recordColourChange, 3, 0);
    const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
    const COLORREF before[] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
    const COLORREF dark[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    ASSERT_TRUE(SetSysColors(2, elements, dark));
    processFor(200);
    const auto [text, automatic] = defaultTextColour(column);
    const COLORREF background = backgroundOf(column, RGB(1, 2, 3));
    const bool heard = s_colourChanges.size() == 1;
    SetSysColors(2, elements, before);
    processFor(200);
    const bool followsAgain = defaultTextColour(column).second;
    RemoveWindowSubclass(column, recordColourChange, 3);
    EXPECT_TRUE(heard) << "the form did not pass the change on to its column";
    EXPECT_FALSE(automatic);
    EXPECT_EQ(text, RGB(0, 0, 0));
    EXPECT_EQ(background, RGB(255, 255, 255));
    EXPECT_TRUE(followsAgain);
}

// The colour of the column's line that starts at Start (as its program wrote it, "\r" ends it).
COLORREF lineColour(HWND column, LONG start)
{
    CHARRANGE line{start, start + 1};
    SendMessageW(column, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&line));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(column, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format.crTextColor;
}

double luminance(COLORREF colour)
{
    const auto linear = [](int part) {
        const double c = part / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
           0.0722 * linear(GetBValue(colour));
}

double contrastRatio(COLORREF a, COLORREF b)
{
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A high-contrast theme, Black and White as Windows ships them: the columns take its window
// and text colours, the lines written black its text colour and the others its colour for
// links, each readable on its window colour; lines written before the change and after it alike.
// Off again, every line has the colour it was written in.
struct Theme
{
    const char *name;
    COLORREF window;
    COLORREF text;
    COLORREF link;
};

class HighContrast : public testing::TestWithParam<Theme>
{};

// Wine keeps no high-contrast setting (SPI_SETHIGHCONTRAST fails there): where it cannot be set,
// the test answers the program's SPI_GETHIGHCONTRAST as Windows would, at the program's import
// of SystemParametersInfoW, and sends what Windows sends when it changes.
bool s_highContrast = false;
using SystemParameters = BOOL(WINAPI *)(UINT, UINT, PVOID, UINT);
SystemParameters s_systemParameters = nullptr;

BOOL WINAPI answerHighContrast(UINT action, UINT param, PVOID value, UINT flags)
{
    if (action == SPI_GETHIGHCONTRAST && value) {
        auto *contrast = static_cast<HIGHCONTRASTW *>(value);
        contrast->dwFlags = s_highContrast ? HCF_HIGHCONTRASTON | HCF_AVAILABLE : HCF_AVAILABLE;
        contrast->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    return s_systemParameters(action, param, value, flags);
}

// Turns high contrast on or off as Windows does, or as the test answers where it cannot.
bool setHighContrast(HWND form, bool on)
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0);
    contrast.dwFlags = on ? contrast.dwFlags | HCF_HIGHCONTRASTON
                          : contrast.dwFlags & ~static_cast<DWORD>(HCF_HIGHCONTRASTON);
    if (SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(contrast), &contrast, SPIF_SENDCHANGE))
        return true;
    if (!s_systemParameters)
        s_systemParameters = reinterpret_cast<SystemParameters>(
            replaceImport(L"user32.dll", "SystemParametersInfoW",
                          reinterpret_cast<ULONG_PTR>(answerHighContrast)));
    if (!s_systemParameters)
        return false;
    s_highContrast = on;
    SendMessageW(form, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    return true;
}

TEST_P(HighContrast, ColumnsTakeTheThemesColours)
{
    const Theme theme = GetParam();
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    const HWND column = form.column->Handle();
    form.column->SetSelColor(clBlack);
    form.column->AddLine(L"149");
    form.column->SetSelColor(clRed);
    form.column->AddLine(L"74");
    const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HOTLIGHT};
    const COLORREF colours[] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                                GetSysColor(COLOR_HOTLIGHT)};
    ASSERT_TRUE(setHighContrast(form.Handle(), true));
    processFor(100);
    // Told of high contrast alone, before its colours arrive, the column takes the theme's.
    const COLORREF told = lineColour(column, 4);
    const COLORREF themed[] = {theme.window, theme.text, theme.link};
    ASSERT_TRUE(SetSysColors(3, elements, themed));
    processFor(200);
    // A line written in the theme, the third and fourth: red, then black.
    form.column->SetSelColor(clRed);
    form.column->AddLine(L"37");
    form.column->SetSelColor(clBlack);
    form.column->AddLine(L"18");
    const COLORREF lines[] = {lineColour(column, 0), lineColour(column, 4), lineColour(column, 7),
                              lineColour(column, 10)};
    const bool automatic = defaultTextColour(column).second;
    setHighContrast(form.Handle(), false);
    SetSysColors(3, elements, colours);
    processFor(200);
    const COLORREF after[] = {lineColour(column, 0), lineColour(column, 4), lineColour(column, 7),
                              lineColour(column, 10)};
    EXPECT_EQ(told, colours[2]);
    EXPECT_EQ(lines[0], theme.text);
    EXPECT_EQ(lines[1], theme.link);
    EXPECT_EQ(lines[2], theme.link);
    EXPECT_EQ(lines[3], theme.text);
    EXPECT_TRUE(automatic) << "text nothing coloured is the theme's";
    EXPECT_GE(contrastRatio(theme.text, theme.window), 4.5);
    EXPECT_GE(contrastRatio(theme.link, theme.window), 4.5);
    EXPECT_EQ(after[0], static_cast<COLORREF>(clBlack));
    EXPECT_EQ(after[1], static_cast<COLORREF>(clRed));
    EXPECT_EQ(after[2], static_cast<COLORREF>(clRed));
    EXPECT_EQ(after[3], static_cast<COLORREF>(clBlack));
}

INSTANTIATE_TEST_SUITE_P(
    Colours, HighContrast,
    testing::Values(Theme{"Black", RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 0)},
                    Theme{"White", RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 159)}),
    [](const testing::TestParamInfo<Theme> &info) { return info.param.name; });

// Windows tells a window that follows each monitor's setting that it moved to a monitor with
// twice the pixels per inch; Wine never does, so the test sends it.
// The font messages a column gets: WM_SETFONT, and the character formats set for all its text.
std::vector<UINT> s_fontMessages;
std::vector<DWORD> s_allTextMasks;

LRESULT CALLBACK recordFontMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR)
{
    if (message == WM_SETFONT)
        s_fontMessages.push_back(message);
    if (message == EM_SETCHARFORMAT && wParam == SCF_ALL)
        s_allTextMasks.push_back(reinterpret_cast<const CHARFORMAT2W *>(lParam)->dwMask);
    return DefSubclassProc(window, message, wParam, lParam);
}

// The width of the icon the window shows in its caption (small) or the taskbar (big).
int iconWidth(HWND window, WPARAM which)
{
    const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST(Scaling, AnotherMonitorsPixelsPerInchScalesControlsAndFonts)
{
    ProbeForm form;
    form.first->SetFont(L"MS Sans Serif", 12);
    ASSERT_TRUE(form.shownWithFocusInFirst());
    form.column->SetSelColor(clRed);
    form.column->AddLine(L"74");
    s_fontMessages.clear();
    s_allTextMasks.clear();
    SetWindowSubclass(form.column->Handle(), recordFontMessages, 5, 0);
    const int smallIcon = iconWidth(form.Handle(), ICON_SMALL);
    EXPECT_EQ(smallIcon, SystemMetricFor(SM_CXSMICON, PixelsPerInchOf(form.Handle())));
    const double before = form.ScaleFactor();
    const Placed field = placed(form.first);
    LOGFONTW buttonFont{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(form.button->Handle(), WM_GETFONT, 0, 0)),
               sizeof(buttonFont), &buttonFont);

    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                   frame.top + 2 * (frame.bottom - frame.top)};
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    processFor(50);

    const double after = form.ScaleFactor();
    EXPECT_GT(after / before, 1.8);
    EXPECT_LT(after / before, 2.2);
    const Placed scaled = placed(form.first);
    EXPECT_EQ(scaled.rect.left, std::lround(10 * after));
    EXPECT_EQ(scaled.rect.right - scaled.rect.left, std::lround(100 * after));
    EXPECT_EQ(scaled.fontHeight, -std::lround(16 * after)) << "the field's own font, made again";
    EXPECT_LT(scaled.fontHeight, field.fontHeight * 18 / 10);
    LOGFONTW buttonAfter{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(form.button->Handle(), WM_GETFONT, 0, 0)),
               sizeof(buttonAfter), &buttonAfter);
    EXPECT_LT(buttonAfter.lfHeight, buttonFont.lfHeight * 18 / 10) << "the form's font, made again";
    RECT now{};
    GetWindowRect(form.Handle(), &now);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left) << "the suggested size";
    EXPECT_EQ(now.bottom - now.top, suggested.bottom - suggested.top);
    // The column's lines keep their colours.
    CHARRANGE first{0, 1};
    SendMessageW(form.column->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(form.column->Handle(), EM_GETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.crTextColor, static_cast<COLORREF>(clRed));
    // Its font changed face and size only, never by WM_SETFONT, which would format all its
    // text anew on Windows.
    RemoveWindowSubclass(form.column->Handle(), recordFontMessages, 5);
    EXPECT_TRUE(s_fontMessages.empty());
    ASSERT_EQ(s_allTextMasks.size(), 1U);
    EXPECT_EQ(s_allTextMasks.front(), static_cast<DWORD>(CFM_FACE | CFM_SIZE));
    // The icons are loaded again for the new monitor.
    EXPECT_EQ(iconWidth(form.Handle(), ICON_SMALL), SystemMetricFor(SM_CXSMICON, 192));
    EXPECT_EQ(iconWidth(form.Handle(), ICON_BIG), SystemMetricFor(SM_CXICON, 192));
}

// Windows tells a window the pixels per inch of the monitor it was moved to, also when it was
// laid out for them already (moved from where Windows made it to its designed place): its size
// stays as laid out.
TEST(Scaling, TheMonitorsOwnPixelsPerInchKeepTheSize)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    const double before = form.ScaleFactor();
    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    RECT suggested{frame.left + 10, frame.top, frame.left + 10 + 2 * (frame.right - frame.left),
                   frame.top + 2 * (frame.bottom - frame.top)};
    const int now = PixelsPerInchOf(form.Handle());
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(now, now),
                 reinterpret_cast<LPARAM>(&suggested));
    processFor(50);
    RECT after{};
    GetWindowRect(form.Handle(), &after);
    EXPECT_EQ(after.right - after.left, frame.right - frame.left);
    EXPECT_EQ(after.bottom - after.top, frame.bottom - frame.top);
    EXPECT_EQ(form.ScaleFactor(), before);
}

// Moved to a monitor with other pixels per inch, as Windows moves it: asked for its size there
// (WM_GETDPISCALEDSIZE), then told with the rectangle of that size (WM_DPICHANGED). The size it
// answers frames, at those pixels per inch, the client area the layout needs there, which
// follows the font's real height: nothing is cut off, and no margin is left. (Wine draws every
// frame at the system's pixels per inch, so the client area it leaves is checked on Windows.)
struct Move
{
    int from;
    int to;
};

SIZE moveTo(ProbeForm &form, int pixelsPerInch)
{
    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    EXPECT_TRUE(SendMessageW(form.Handle(), 0x02E4 /* WM_GETDPISCALEDSIZE */, pixelsPerInch,
                             reinterpret_cast<LPARAM>(&size)));
    RECT suggested{frame.left, frame.top, frame.left + size.cx, frame.top + size.cy};
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
                 reinterpret_cast<LPARAM>(&suggested));
    processFor(30);
    return size;
}

// The frame Windows draws, at PixelsPerInch, around the form's client area of the size given.
SIZE frameAt(ProbeForm &form, double width, double height, int PixelsPerInch)
{
    const RECT frame = FrameForClient(
        static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)),
        static_cast<DWORD>(GetWindowLongPtrW(form.Handle(), GWL_STYLE)),
        static_cast<DWORD>(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE)), PixelsPerInch);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

class MovedBetweenMonitors : public testing::TestWithParam<Move>
{};

TEST_P(MovedBetweenMonitors, KeepsItsLayoutWhole)
{
    const Move move = GetParam();
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    if (PixelsPerInchOf(form.Handle()) != move.from) {
        moveTo(form, move.from);
        // As Windows leaves it there: its client area the layout's (Wine's frame, drawn at the
        // system's pixels per inch, leaves another).
        RECT outer{0, 0, static_cast<LONG>(std::lround(320 * form.ScaleFactor())),
                   static_cast<LONG>(std::lround(220 * form.ScaleFactor()))};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(form.Handle(), GWL_STYLE)),
                           FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE)));
        SetWindowPos(form.Handle(), nullptr, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    const SIZE answered = moveTo(form, move.to);
    const double scale = form.ScaleFactor();
    const SIZE needed = frameAt(form, 320 * scale, 220 * scale, move.to);
    EXPECT_EQ(answered.cx, needed.cx) << move.from << " to " << move.to;
    EXPECT_EQ(answered.cy, needed.cy) << move.from << " to " << move.to;
    // The window took it.
    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, answered.cx);
    EXPECT_EQ(frame.bottom - frame.top, answered.cy);
}

// A window the user made larger keeps its proportion of the layout.
TEST(Scaling, AResizedWindowMovedToAnotherMonitorKeepsItsProportion)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    const double before = form.ScaleFactor();
    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    SetWindowPos(form.Handle(), nullptr, 0, 0, frame.right - frame.left + 100,
                 frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(form.Handle(), &client);
    const int to = 2 * PixelsPerInchOf(form.Handle());
    const SIZE answered = moveTo(form, to);
    const double after = form.ScaleFactor();
    const SIZE needed = frameAt(form, client.right * after / before, 220 * after, to);
    EXPECT_EQ(answered.cx, needed.cx);
    EXPECT_EQ(answered.cy, needed.cy);
}

INSTANTIATE_TEST_SUITE_P(Scaling, MovedBetweenMonitors,
                         testing::Values(Move{144, 96}, Move{96, 144}, Move{120, 96}, Move{96, 120},
                                         Move{96, 192}),
                         [](const testing::TestParamInfo<Move> &info) {
                             return "From" + std::to_string(info.param.from) + "To" +
                                    std::to_string(info.param.to);
                         });

} // namespace
