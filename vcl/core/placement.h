// Where a window goes on a screen's area, shared by every platform under the layer.
#pragma once

namespace vcl {

// A rectangle in a screen's pixels: its top-left corner and its size.
struct TBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The top-left corner of a window with the outer rectangle frame on a screen's available area:
// where it is, wherever it fits; else moved by the least amount that makes it fit; a window
// larger than the area (in width or height) starts at the area's left (or top) edge.
void KeepOnScreen(const TBounds &frame, const TBounds &area, int &left, int &top);

// The top-left corner that centres a window of the given size on the area, kept on it.
void CentreOnScreen(int width, int height, const TBounds &area, int &left, int &top);

// The side of a client area laid out at scale, at another scale: a window of the layout's size
// (the designed side, scaled) takes the layout's size at the other scale, which follows a font's
// real height rather than the pixels per inch; a side the user resized is scaled in proportion.
int ScaledClientSide(int current, int designed, double scale, double newScale);

// The smallest side, in CSS pixels, of anything a finger is to hit (WCAG 2.2, 2.5.8).
constexpr double MinimumTouchTarget = 24;
// The page's margin around a window, in CSS pixels.
constexpr double PageMargin = 8;

// The factor a window of the designed size (CSS pixels, title bar included) is drawn at on a
// page of the given size. Where the primary pointer is fine (a mouse, a touchpad) it keeps its
// designed size: the browser's zoom then enlarges it as it does any page, and the page scrolls
// where it does not fit. A touch screen's pinch zoom leaves the page's size alone, so there the
// window takes the room the page has, larger or smaller, keeping its proportions; but never so
// small that its smallest control (smallestTarget, its shorter side as designed) is under
// MinimumTouchTarget.
double PageScale(int width, int height, double pageWidth, double pageHeight, bool touch,
                 double smallestTarget);

// The factor a window is drawn at where the browser enlarges text only (textZoom, the factor
// a text of a given size is drawn larger by): at least that, so that the window grows with its
// text and every control keeps room for it, its fonts then drawn at their designed size within.
double WindowScale(double pageScale, double textZoom);

// Whether the page's room changed only as an on-screen keyboard changes it: to as wide as it was
// and less high, while the focus is in a control that takes typing. The window then keeps its
// scale (and the page scrolls), so that it does not shrink and grow again with every field the
// keyboard opens and closes for.
bool KeyboardTookRoom(double pageWidth, double pageHeight, double newWidth, double newHeight,
                      bool typing);

// The factor a message box (its size as designed, in CSS pixels) is drawn at over a window drawn
// at windowScale: the window's, so that its text is read from as far as the window's, but only
// as large as the page has room for it (less its margin), and never under its designed size,
// which the page lets wrap where it is narrower.
double BoxScale(double windowScale, int width, int height, double pageWidth, double pageHeight);

} // namespace vcl
