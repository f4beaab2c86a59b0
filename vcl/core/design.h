// The measures and delays that form descriptions are designed with, on every platform.
#pragma once

namespace vcl {

// A form's design: its layout is scaled by the real text height of its font over
// DesignTextHeight, and its hints keep these delays.
struct TFormDesign
{
    // The designed text height of the form's font; layouts are scaled by the real one over it.
    static constexpr int DesignTextHeight = 13;
    // The screen the description was laid out for, in pixels per inch.
    static constexpr int DesignPixelsPerInch = 96;
    // Delays of a hint: shown once the mouse has rested this long on a control, hidden after.
    static constexpr int HintPause = 500;
    static constexpr int HintHidePause = 2500;
};

} // namespace vcl
