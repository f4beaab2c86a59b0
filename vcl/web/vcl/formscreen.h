// A form's fit to the screen: its designed size under a mouse, the page's room on a touch screen.
#pragma once

#include <emscripten/val.h>

namespace vcl {

// The window (the form with its title bar) is scaled as a whole by the core's PageScale: where
// the primary pointer is fine it keeps its designed size in CSS pixels, so that the browser's
// zoom works as on any page; on a touch screen it takes the page's room, again whenever the
// page's size or its primary pointer changes (a tablet turned, a keyboard taken off), but not
// for the room an on-screen keyboard takes.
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
    // The factor it is scaled by (1 where it is shown as designed).
    double Scale() const { return m_scale; }

private:
    emscripten::val m_window = emscripten::val::undefined();
    emscripten::val m_caption = emscripten::val::undefined();
    int m_width = 0;
    int m_height = 0;
    // The title bar's height and the shorter side of the smallest control as designed, read
    // before the window was first scaled.
    int m_captionHeight = -1;
    int m_smallestTarget = 0;
    double m_scale = 1;
    // The size of the viewport it was last fitted in.
    double m_viewWidth = 0;
    double m_viewHeight = 0;
};

} // namespace vcl
