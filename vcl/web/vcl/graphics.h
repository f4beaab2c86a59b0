// Colours as the event handlers name them.
#pragma once

namespace vcl {

// An RGB colour as the desktop writes it: 0x00BBGGRR.
enum TColor : unsigned long {
    clBlack = 0x000000,
    clRed = 0x0000FF,
};

} // namespace vcl
