// The simple message box: a silent dialog of the program's own that looks like the system's.
#pragma once

#include "vcl/core/sysutils.h"

#include <windows.h>

namespace vcl {

// A modal dialog owned by Owner (which takes no input while it is open), captioned Caption,
// with Text, no icon and one "OK" button that Enter and Esc press too, centred on the work area
// of the monitor that shows Owner and laid out for that monitor's pixels per inch.
//
// The system's message box is not used for it: every box of the system plays a sound as it
// opens, the one without an icon the default beep, and this box is the answer to a typing
// slip that a pupil makes again and again. As the system's box does, Ctrl+C copies its caption
// and text; being a dialog of the system's dialog class, screen readers announce it as one.
void RunMessageDialog(HWND Owner, const String &Caption, const String &Text);

// The text that Ctrl+C copies from the box, in the form the system's boxes use.
String MessageDialogClipboardText(const String &Caption, const String &Text);

} // namespace vcl
