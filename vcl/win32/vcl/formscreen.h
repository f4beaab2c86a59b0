// A form's screen: the monitor's pixels per inch, the form font made for them, and the place.
#pragma once

#include "vcl/core/sysutils.h"

#include <windows.h>

#include <functional>

namespace vcl {

// The work area (the monitor without its task bar) of the monitor that shows window, or of the
// one nearest to point.
RECT WorkAreaOf(HWND window);
RECT WorkAreaAt(POINT point);
// The pixels per inch of the monitor that shows the window, or the system's where Windows
// knows only one setting.
int PixelsPerInchOf(HWND window);
// The pixels per inch of the monitor at point (the nearest one), or Fallback's where Windows
// cannot say (before Windows 8.1).
int PixelsPerInchAt(POINT point, HWND Fallback);
// A system measure (SM_CXICON, say) for the pixels per inch given.
int SystemMetricFor(int Index, int PixelsPerInch);
// The outer rectangle of a window with that style around a client area of that size, for the
// pixels per inch given (where the system can measure frames for them).
RECT FrameForClient(int ClientWidth, int ClientHeight, DWORD Style, DWORD ExStyle,
                    int PixelsPerInch);

// Keeps the form's font for the pixels per inch of the monitor that shows the form, and the
// factor by which the layout follows the font's real height: the description is laid out for a
// form font 13 pixels high at 96 pixels per inch.
class TFormScreen
{
public:
    explicit TFormScreen(HWND form);
    ~TFormScreen();
    TFormScreen(const TFormScreen &) = delete;
    TFormScreen &operator=(const TFormScreen &) = delete;

    // Makes the form font for the monitor's pixels per inch and measures its height; apply
    // scales the layout by the new factor while the old font still exists.
    void MakeFont(const String &Face, int Points, const std::function<void(double)> &apply);
    HFONT Font() const { return m_font; }
    double Scale() const { return m_scale; }
    int PixelsPerInch() const { return m_pixelsPerInch; }

    // The factor the layout would follow at PixelsPerInch: the font's real height there.
    double ScaleAt(const String &Face, int Points, int PixelsPerInch) const;

    // Windows tells of another pixels per inch (the window moved to another monitor, or the
    // setting changed); returns whether they differ from the ones the font was made for.
    bool PixelsPerInchChanged(int PixelsPerInch);

    // Places the form's frame, whose client area has the designed size scaled, at the designed
    // position, kept on the work area of the monitor there.
    void Place(HWND form, int ClientWidth, int ClientHeight, POINT Designed) const;

private:
    int m_pixelsPerInch;
    HFONT m_font = nullptr;
    double m_scale = 1.0;
};

} // namespace vcl
