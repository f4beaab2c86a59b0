// The simple message box and the error box.
#include "vcl/core/dialogs.h"

#include "vcl/application.h"
#include "vcl/core/placement.h"
#include "vcl/core/texts.h"

// The page's side, in dialogs.js.
extern "C" {
int vcl_box_open(const char16_t *caption, const char16_t *text, int error);
void vcl_box_place(int left, int top);
void vcl_box_wait();
int vcl_page_width();
int vcl_page_height();
}

namespace vcl {

namespace {

void runBox(const String &text, bool error)
{
    const String caption = ApplicationTitle();
    const int size = vcl_box_open(caption.c_str(), text.c_str(), error ? 1 : 0);
    int left = 0;
    int top = 0;
    CentreOnScreen(size & 0xFFFF, size >> 16, {0, 0, vcl_page_width(), vcl_page_height()}, left,
                   top);
    vcl_box_place(left, top);
    vcl_box_wait();
}

} // namespace

void ShowMessage(const String &Msg)
{
    runBox(Msg, false);
}

void ShowException(const String &Message)
{
    runBox(MessageWithFullStop(Message), true);
}

} // namespace vcl
