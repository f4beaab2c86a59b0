// The field's native part on Windows: an EDIT window whose edits from outside go through the
// focus, with a German context menu whatever language Windows runs in.
#pragma once

#include "vcl/control.h"

namespace vcl {

class TNativeEdit : public TWinControl
{
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    TNativeEdit() = default;

    void selectAll();

    // Set while the program itself changes the text.
    bool m_settingText = false;

private:
    LRESULT editFromOutside(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT applyFromOutside(UINT message, WPARAM wParam, const String &text);
};

} // namespace vcl
