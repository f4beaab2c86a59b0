// Colours as the event handlers name them, the same on every platform.
#pragma once

#include <cstdint>

namespace vcl {

// An RGB colour as the desktop writes it: 0x00BBGGRR.
enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clRed = 0x0000FF,
};

// A colour's parts, 0 to 255 each, for platforms that order them otherwise.
constexpr int RedOf(TColor Colour)
{
    return static_cast<int>(Colour & 0xFF);
}
constexpr int GreenOf(TColor Colour)
{
    return static_cast<int>((Colour >> 8) & 0xFF);
}
constexpr int BlueOf(TColor Colour)
{
    return static_cast<int>((Colour >> 16) & 0xFF);
}

// The colour of the given parts, 0 to 255 each.
constexpr TColor ColorOf(int Red, int Green, int Blue)
{
    return static_cast<TColor>(static_cast<std::uint32_t>(Red & 0xFF) |
                               (static_cast<std::uint32_t>(Green & 0xFF) << 8) |
                               (static_cast<std::uint32_t>(Blue & 0xFF) << 16));
}

} // namespace vcl
