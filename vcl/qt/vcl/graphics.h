// Colours as the event handlers name them.
#pragma once

#include <QRgb>

namespace vcl {

// An opaque RGB colour.
enum TColor : QRgb {
    clBlack = 0xFF000000,
    clRed = 0xFFFF0000,
};

} // namespace vcl
