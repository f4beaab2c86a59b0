// A form's fit to the screen: its designed size under a mouse, the page's room on a touch screen.
#include "vcl/formscreen.h"

#include "vcl/core/placement.h"

#include <emscripten.h>

#include <string>

using emscripten::val;

extern "C" EMSCRIPTEN_KEEPALIVE void vcl_form_fit(vcl::TFormScreen *screen)
{
    screen->Fit();
}

// The page's side, in formscreen.js.
extern "C" {
void vcl_screen_install(vcl::TFormScreen *screen);
int vcl_screen_touch();
int vcl_screen_typing();
double vcl_screen_text_zoom();
int vcl_screen_smallest_target(emscripten::EM_VAL window);
void vcl_screen_uninstall(vcl::TFormScreen *screen);
}

namespace vcl {

void TFormScreen::SetDesignedSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void TFormScreen::Install(const val &window, const val &caption)
{
    m_window = window;
    m_caption = caption;
    vcl_screen_install(this);
}

void TFormScreen::Uninstall()
{
    if (!m_window.isUndefined())
        vcl_screen_uninstall(this);
}

void TFormScreen::Fit()
{
    if (m_window.isUndefined())
        return;
    // Text the browser enlarges alone (a text-only zoom) is drawn at its designed size within
    // the window, which is scaled instead: rows stay as they were laid out.
    const double textZoom = vcl_screen_text_zoom();
    m_window["style"].call<void>("setProperty", std::string("--vcl-text"),
                                 textZoom > 0 && textZoom != 1 ? std::to_string(1 / textZoom)
                                                               : std::string());
    // Read once, while nothing is scaled yet: a scaled window would report scaled sizes.
    if (m_captionHeight < 0) {
        m_captionHeight = m_caption.isUndefined() ? 0 : m_caption["offsetHeight"].as<int>();
        m_smallestTarget = vcl_screen_smallest_target(m_window.as_handle());
    }
    const val document = val::global("document")["documentElement"];
    const bool touch = vcl_screen_touch() != 0;
    // The room the window was last fitted to stays its room while a keyboard takes a part. The
    // viewport is measured with its scroll bars, which come and go with the scale.
    const val view = val::global("window");
    const double viewWidth = view["innerWidth"].as<double>();
    const double viewHeight = view["innerHeight"].as<double>();
    if (touch && m_scale != 1 &&
        KeyboardTookRoom(m_viewWidth, m_viewHeight, viewWidth, viewHeight,
                         vcl_screen_typing() != 0))
        return;
    m_viewWidth = viewWidth;
    m_viewHeight = viewHeight;
    // The page's room is measured again once the window has its scale: where the window as it
    // was made the page scroll, the scroll bars took room that is free again now.
    for (int pass = 0; pass < 2; ++pass) {
        const double width = document["clientWidth"].as<double>();
        const double height = document["clientHeight"].as<double>();
        m_scale = WindowScale(
            PageScale(m_width, m_height + m_captionHeight, width, height, touch, m_smallestTarget),
            textZoom);
        // Zoom, unlike a transform, scales the room the form takes on the page too: the page
        // scrolls exactly as far as the scaled window reaches.
        m_window["style"].set("zoom", m_scale != 1 ? std::to_string(m_scale) : std::string());
        if (m_scale == 1 || (document["clientWidth"].as<double>() == width &&
                             document["clientHeight"].as<double>() == height))
            break;
    }
}

} // namespace vcl
