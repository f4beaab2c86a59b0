// The simple message box and the error box.
#pragma once

class QString;

namespace vcl {

// A modal box centred on the screen that shows the program's window, captioned with the
// application title: the text, no icon, and one "OK" button that Enter and Esc press too.
// Returns when the box is closed.
void ShowMessage(const QString &Msg);

// The error box for a message that left an event handler: error icon, one "OK" button,
// captioned with the application title, the message as MessageWithFullStop makes it.
void ShowException(const QString &Message);

// The message with a "." appended when it is not empty and its last character's code is above
// that of "." (so "!" and ")" get none, a letter or a quote does).
QString MessageWithFullStop(const QString &Message);

} // namespace vcl
