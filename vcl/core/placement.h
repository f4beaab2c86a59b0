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

} // namespace vcl
