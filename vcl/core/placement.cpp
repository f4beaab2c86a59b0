// Where a window goes on a screen's area, shared by every platform under the layer.
#include "vcl/core/placement.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// One axis: the least move that brings [start, start + length) into the area.
int fit(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

void KeepOnScreen(const TBounds &frame, const TBounds &area, int &left, int &top)
{
    left = fit(frame.Left, frame.Width, area.Left, area.Width);
    top = fit(frame.Top, frame.Height, area.Top, area.Height);
}

void CentreOnScreen(int width, int height, const TBounds &area, int &left, int &top)
{
    const TBounds centred{area.Left + (area.Width - width) / 2,
                          area.Top + (area.Height - height) / 2, width, height};
    KeepOnScreen(centred, area, left, top);
}

int ScaledClientSide(int current, int designed, double scale, double newScale)
{
    if (current == static_cast<int>(std::lround(designed * scale)) || scale <= 0)
        return static_cast<int>(std::lround(designed * newScale));
    return static_cast<int>(std::lround(current * newScale / scale));
}

double PageScale(int width, int height, double pageWidth, double pageHeight, bool touch,
                 double smallestTarget)
{
    if (!touch || width <= 0 || height <= 0)
        return 1;
    const double room =
        std::min((pageWidth - 2 * PageMargin) / width, (pageHeight - 2 * PageMargin) / height);
    const double least = smallestTarget > 0 ? MinimumTouchTarget / smallestTarget : 0;
    const double scale = std::max(room, least);
    // A page with no room yet (not laid out) leaves the window as designed.
    return scale > 0 ? scale : 1;
}

double WindowScale(double pageScale, double textZoom)
{
    return textZoom > 0 ? std::max(pageScale, textZoom) : pageScale;
}

bool KeyboardTookRoom(double pageWidth, double pageHeight, double newWidth, double newHeight,
                      bool typing)
{
    return typing && newWidth == pageWidth && newHeight < pageHeight;
}

double BoxScale(double windowScale, int width, int height, double pageWidth, double pageHeight)
{
    if (width <= 0 || height <= 0)
        return 1;
    const double room =
        std::min((pageWidth - 2 * PageMargin) / width, (pageHeight - 2 * PageMargin) / height);
    return std::max(1.0, std::min(windowScale, room));
}

} // namespace vcl
