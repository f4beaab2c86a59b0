// The simple message box and the error box.
#pragma once

#include "vcl/sysutils.h"

namespace vcl {

// A modal box (role "alertdialog") centred on the page, captioned with the application title:
// the text, no icon, and one "OK" button that Enter and Esc press too. While it is open the
// window takes no input. Returns when the box is closed: the program waits for it, and the
// page goes on meanwhile.
void ShowMessage(const String &Msg);

// The error box for a message that left an event handler: error icon, one "OK" button,
// captioned with the application title, the message as MessageWithFullStop makes it.
void ShowException(const String &Message);

String MessageWithFullStop(const String &Message);

} // namespace vcl
