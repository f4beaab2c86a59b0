// A form's fit to the screen: scaled as a whole where the page is narrower than its design.
#include "vcl/formscreen.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

using emscripten::val;

namespace {

// The page's margin around the form, in CSS pixels.
constexpr double Margin = 8;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vcl_form_fit(vcl::TFormScreen *screen)
{
    screen->Fit();
}

// clang-format off
EM_JS(void, vcl_screen_install, (vcl::TFormScreen *screen), {
    const fit = () => Module._vcl_form_fit(screen);
    addEventListener('resize', fit);
    Module.vclScreens = Module.vclScreens || {};
    Module.vclScreens[screen] = () => removeEventListener('resize', fit);
});

EM_JS(void, vcl_screen_uninstall, (vcl::TFormScreen *screen), {
    if (Module.vclScreens && Module.vclScreens[screen]) {
        Module.vclScreens[screen]();
        delete Module.vclScreens[screen];
    }
});
// clang-format on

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

double TFormScreen::ScaleFor(int width, int height, double pageWidth, double pageHeight)
{
    if (width <= 0 || height <= 0)
        return 1;
    return std::clamp(
        std::min((pageWidth - 2 * Margin) / width, (pageHeight - 2 * Margin) / height), 0.1, 1.0);
}

void TFormScreen::Fit()
{
    if (m_window.isUndefined())
        return;
    // Read once, while nothing is scaled yet: a scaled window would report its scaled height.
    if (m_captionHeight < 0)
        m_captionHeight = m_caption.isUndefined() ? 0 : m_caption["offsetHeight"].as<int>();
    const val document = val::global("document")["documentElement"];
    m_scale = ScaleFor(m_width, m_height + m_captionHeight, document["clientWidth"].as<double>(),
                       document["clientHeight"].as<double>());
    val style = m_window["style"];
    // Zoom, unlike a transform, scales the room the form takes on the page too: no scrolling
    // sideways on a phone.
    style.set("zoom", m_scale < 1 ? std::to_string(m_scale) : std::string());
}

} // namespace vcl
