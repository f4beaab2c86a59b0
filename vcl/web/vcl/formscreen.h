// A form's fit to the screen: scaled as a whole where the page is narrower than its design.
#pragma once

#include <emscripten/val.h>

namespace vcl {

// The window (the form with its title bar) keeps its designed size in CSS pixels, where the
// browser's zoom applies; on a screen too narrow or too low for it (a phone, a tablet held
// upright) it is scaled down as a whole, and again whenever the page's size changes.
class TFormScreen
{
public:
    TFormScreen() = default;
    TFormScreen(const TFormScreen &) = delete;
    TFormScreen &operator=(const TFormScreen &) = delete;

    void SetDesignedSize(int width, int height);
    // The window to scale, and its title bar, whose height adds to the designed one.
    void Install(const emscripten::val &window, const emscripten::val &caption);
    void Uninstall();
    // Scales the form to the page's size now.
    void Fit();
    // The factor it is scaled by (1 where it fits as designed).
    double Scale() const { return m_scale; }

    // The factor for a form of the designed size on a page of the given size, with the margin
    // the page keeps around it.
    static double ScaleFor(int width, int height, double pageWidth, double pageHeight);

private:
    emscripten::val m_window = emscripten::val::undefined();
    emscripten::val m_caption = emscripten::val::undefined();
    int m_width = 0;
    int m_height = 0;
    // The title bar's height as designed, read before the window was first scaled.
    int m_captionHeight = -1;
    double m_scale = 1;
};

} // namespace vcl
