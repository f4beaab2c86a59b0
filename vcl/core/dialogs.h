// The simple message box and the error box, the same on every platform.
#pragma once

#include "vcl/core/sysutils.h"

namespace vcl {

// Each platform implements these two with its own boxes.
// A modal box centred on the screen (or the page) that shows the program's window, captioned
// with the application title: the text, no icon, and one "OK" button that Enter, Space and Esc
// press too; while it is open the window takes no input. Returns when the box is closed.
void ShowMessage(const String &Msg);

// The error box for a message that left an event handler: error icon, one "OK" button,
// captioned with the application title, the message as MessageWithFullStop makes it.
void ShowException(const String &Message);

// The message with a "." appended when it is not empty and its last character's code is above
// that of "." (so "!" and ")" get none, a letter or a quote does).
inline String MessageWithFullStop(const String &Message)
{
    return TextWithFullStop(Message);
}

// The title of the message boxes: the program's file name without its folder, cut before its
// first ".", every character after the first in lower case (TitleText). Each platform
// implements both: what separates folders and what lower case is are its own.
String TitleFromFileName(const String &FileName);
String ApplicationTitle();

} // namespace vcl
