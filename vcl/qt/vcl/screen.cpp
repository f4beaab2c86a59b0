// Where windows and boxes go on a screen: the layer's placement in the toolkit's geometry.
#include "vcl/screen.h"

#include "vcl/core/placement.h"

namespace vcl {

namespace {

TBounds bounds(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

QPoint KeepOnScreen(const QRect &frame, const QRect &area)
{
    QPoint placed;
    KeepOnScreen(bounds(frame), bounds(area), placed.rx(), placed.ry());
    return placed;
}

QPoint CentreOnScreen(const QSize &frame, const QRect &area)
{
    QPoint placed;
    CentreOnScreen(frame.width(), frame.height(), bounds(area), placed.rx(), placed.ry());
    return placed;
}

} // namespace vcl
