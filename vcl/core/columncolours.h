// The columns' colours against the system's: every line stays readable, on every platform.
#pragma once

#include "vcl/core/graphics.h"

namespace vcl {

// A colour by its red, green and blue parts, 0 to 255 each.
struct TRgb
{
    int Red = 0;
    int Green = 0;
    int Blue = 0;
};

// The lightness of a colour as HSL measures it: halfway between its strongest and its weakest
// part, 0 (black) to 255 (white).
constexpr int Lightness(TRgb Colour)
{
    const int most = Colour.Red > Colour.Green
                         ? (Colour.Red > Colour.Blue ? Colour.Red : Colour.Blue)
                         : (Colour.Green > Colour.Blue ? Colour.Green : Colour.Blue);
    const int least = Colour.Red < Colour.Green
                          ? (Colour.Red < Colour.Blue ? Colour.Red : Colour.Blue)
                          : (Colour.Green < Colour.Blue ? Colour.Green : Colour.Blue);
    return (most + least) / 2;
}

// The handlers write black and red lines, which are unreadable on a dark background: where the
// system's background for text is dark (a dark colour scheme, high contrast black), a column
// keeps a light background of its own with black text. Elsewhere it follows the system.
constexpr bool ColumnKeepsLight(TRgb SystemBackground)
{
    return Lightness(SystemBackground) < 128;
}

// What a column that keeps light shows.
constexpr TRgb LightColumnBackground{0xFF, 0xFF, 0xFF};
constexpr TRgb LightColumnText{0x00, 0x00, 0x00};

// The colours a column is drawn in: the system's, a light background of its own with black
// text (under a dark one, see ColumnKeepsLight), or the theme's where the system asks every
// program for its own colours (high contrast), whose lines then keep apart by ThemeLine.
enum class TColumnColours { System, KeptLight, Theme };

constexpr TColumnColours ColumnColoursFor(TRgb SystemBackground, bool HighContrast)
{
    return HighContrast                         ? TColumnColours::Theme
           : ColumnKeepsLight(SystemBackground) ? TColumnColours::KeptLight
                                                : TColumnColours::System;
}

// Where the system asks every program for its own colours (Windows' high contrast, a browser's
// forced colours), a column is drawn in the theme's window and text colours, which the theme
// keeps readable, and its lines keep apart as written: a line in the column's text colour
// (black) takes the theme's text colour, a line in any other colour a second colour the theme
// keeps distinct from its text and readable on its window colour (its colour for links).
enum class TThemeLine { Text, Distinct };

constexpr TThemeLine ThemeLine(TColor Written)
{
    return Written == clBlack ? TThemeLine::Text : TThemeLine::Distinct;
}

} // namespace vcl
