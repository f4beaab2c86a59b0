// A form's screen: the monitor's pixels per inch, the form font made for them, and the place.
#include "vcl/formscreen.h"

#include "vcl/application.h"
#include "vcl/control.h"
#include "vcl/core/design.h"
#include "vcl/core/placement.h"

#include <cmath>

namespace vcl {

namespace {

// What Windows 10 offers a program that follows each monitor's pixels per inch; looked up,
// since older systems lack it.
struct MonitorScaling
{
    using ForWindow = UINT(WINAPI *)(HWND);
    using AdjustRect = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    ForWindow pixelsPerInchOf = nullptr;
    AdjustRect adjustWindowRect = nullptr;
};

const MonitorScaling &monitorScaling()
{
    static const MonitorScaling scaling = [] {
        const HMODULE user = GetModuleHandleW(L"user32.dll");
        const auto lookUp = [user](const char *name) {
            return reinterpret_cast<void (*)()>(GetProcAddress(user, name));
        };
        MonitorScaling found;
        found.pixelsPerInchOf =
            reinterpret_cast<MonitorScaling::ForWindow>(lookUp("GetDpiForWindow"));
        found.adjustWindowRect =
            reinterpret_cast<MonitorScaling::AdjustRect>(lookUp("AdjustWindowRectExForDpi"));
        return found;
    }();
    return scaling;
}

RECT workArea(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

} // namespace

int PixelsPerInchOf(HWND window)
{
    if (const auto forWindow = monitorScaling().pixelsPerInchOf) {
        if (const UINT dpi = forWindow(window); dpi > 0)
            return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : TFormDesign::DesignPixelsPerInch;
}

int PixelsPerInchAt(POINT point, HWND Fallback)
{
    // The shell's scaling library, which Windows loads for most programs anyway.
    using ForMonitor = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    static const auto forMonitor = [] {
        HMODULE scaling = GetModuleHandleW(L"shcore.dll");
        if (!scaling)
            scaling = LoadSystemLibrary(L"shcore.dll");
        return scaling ? reinterpret_cast<ForMonitor>(reinterpret_cast<void (*)()>(
                             GetProcAddress(scaling, "GetDpiForMonitor")))
                       : nullptr;
    }();
    UINT x = 0;
    UINT y = 0;
    if (forMonitor &&
        SUCCEEDED(forMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST),
                             0 /* MDT_EFFECTIVE_DPI */, &x, &y)) &&
        y > 0)
        return static_cast<int>(y);
    return PixelsPerInchOf(Fallback);
}

int SystemMetricFor(int Index, int PixelsPerInch)
{
    using ForDpi = int(WINAPI *)(int, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (forDpi)
        return forDpi(Index, static_cast<UINT>(PixelsPerInch));
    HDC screen = GetDC(nullptr);
    const int system = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return MulDiv(GetSystemMetrics(Index), PixelsPerInch, system > 0 ? system : 96);
}

RECT FrameForClient(int ClientWidth, int ClientHeight, DWORD Style, DWORD ExStyle,
                    int PixelsPerInch)
{
    RECT outer{0, 0, ClientWidth, ClientHeight};
    if (const auto adjust = monitorScaling().adjustWindowRect)
        adjust(&outer, Style, FALSE, ExStyle, static_cast<UINT>(PixelsPerInch));
    else
        AdjustWindowRectEx(&outer, Style, FALSE, ExStyle);
    return outer;
}

RECT WorkAreaOf(HWND window)
{
    return workArea(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

RECT WorkAreaAt(POINT point)
{
    return workArea(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

TFormScreen::TFormScreen(HWND form) : m_pixelsPerInch(PixelsPerInchOf(form)) {}

TFormScreen::~TFormScreen()
{
    if (m_font)
        DeleteObject(m_font);
}

namespace {

// The font that stands in for the designed one is rarely 13 pixels high, and a screen with more
// pixels per inch makes it higher: the positions, the sizes and the controls' own fonts follow
// its real height.
double scaleOf(HFONT font)
{
    HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight > 0
               ? static_cast<double>(metrics.tmHeight) / TFormDesign::DesignTextHeight
               : 1.0;
}

} // namespace

double TFormScreen::ScaleAt(const String &Face, int Points, int PixelsPerInch) const
{
    const HFONT font = CreateControlFont(Face, MulDiv(Points, PixelsPerInch, 72));
    const double scale = scaleOf(font);
    DeleteObject(font);
    return scale;
}

void TFormScreen::MakeFont(const String &Face, int Points, const std::function<void(double)> &apply)
{
    const HFONT old = m_font;
    m_font = CreateControlFont(Face, MulDiv(Points, m_pixelsPerInch, 72));
    m_scale = scaleOf(m_font);
    // The controls that show the form's font take the new one before the old one goes.
    apply(m_scale);
    if (old)
        DeleteObject(old);
}

bool TFormScreen::PixelsPerInchChanged(int PixelsPerInch)
{
    if (PixelsPerInch <= 0 || PixelsPerInch == m_pixelsPerInch)
        return false;
    m_pixelsPerInch = PixelsPerInch;
    return true;
}

void TFormScreen::Place(HWND form, int ClientWidth, int ClientHeight, POINT Designed) const
{
    // The designed position is the frame's; the client area has the designed size, scaled.
    const RECT outer = FrameForClient(static_cast<int>(std::lround(ClientWidth * m_scale)),
                                      static_cast<int>(std::lround(ClientHeight * m_scale)),
                                      WS_OVERLAPPEDWINDOW, 0, m_pixelsPerInch);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const RECT work = WorkAreaAt(Designed);
    int left = 0;
    int top = 0;
    KeepOnScreen({Designed.x, Designed.y, width, height},
                 {work.left, work.top, work.right - work.left, work.bottom - work.top}, left, top);
    SetWindowPos(form, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace vcl
