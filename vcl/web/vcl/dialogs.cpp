// The simple message box and the error box.
#include "vcl/core/dialogs.h"

#include "vcl/application.h"
#include "vcl/core/placement.h"
#include "vcl/core/texts.h"

#include <emscripten.h>

// The page's side, in dialogs.js.
extern "C" {
void vcl_box_open(const char16_t *caption, const char16_t *text, int error);
int vcl_box_size(double scale);
void vcl_box_place(int left, int top);
void vcl_box_wait();
double vcl_window_scale();
int vcl_page_left();
int vcl_page_top();
int vcl_page_width();
int vcl_page_height();
}

namespace {

// The open box in the middle of what the page shows, at the window's scale where it has room.
void placeBox()
{
    const vcl::TBounds page{vcl_page_left(), vcl_page_top(), vcl_page_width(), vcl_page_height()};
    int size = vcl_box_size(1);
    const double scale =
        vcl::BoxScale(vcl_window_scale(), size & 0xFFFF, size >> 16, page.Width, page.Height);
    if (scale != 1)
        size = vcl_box_size(scale);
    int left = 0;
    int top = 0;
    vcl::CentreOnScreen(size & 0xFFFF, size >> 16, page, left, top);
    vcl_box_place(left, top);
}

void runBox(const vcl::String &text, bool error)
{
    const vcl::String caption = vcl::ApplicationTitle();
    vcl_box_open(caption.c_str(), text.c_str(), error ? 1 : 0);
    placeBox();
    vcl_box_wait();
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vcl_box_fit()
{
    placeBox();
}

namespace vcl {

void ShowMessage(const String &Msg)
{
    runBox(Msg, false);
}

void ShowException(const String &Message)
{
    runBox(MessageWithFullStop(Message), true);
}

} // namespace vcl
