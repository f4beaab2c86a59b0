// The German context menu of the fields and the columns.
#pragma once

#include <windows.h>

namespace vcl {

// Shows the menu for an edit or rich edit control at Position (a WM_CONTEXTMENU's: screen
// coordinates, or -1 and -1 when it was asked for by the keyboard, which opens it at the
// control) and carries out the chosen item through the control's own messages. A control whose
// text cannot be edited offers only "Kopieren" and "Alles markieren"; the others also undo,
// cut, paste and delete, greyed where there is nothing to do.
void ShowEditingMenu(HWND Control, LPARAM Position, bool Editable);

} // namespace vcl
