// Where windows and boxes go on a screen: the layer's placement in the toolkit's geometry.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vcl {

// Where a window of the given outer rectangle goes on a screen's available area: where it is,
// wherever it fits; else moved by the least amount that makes it fit; a window larger than the
// area (in width or height) starts at the area's left (or top) edge.
QPoint KeepOnScreen(const QRect &frame, const QRect &area);
// Where a box of the given outer size goes: centred on the area, and kept on it.
QPoint CentreOnScreen(const QSize &frame, const QRect &area);

} // namespace vcl
