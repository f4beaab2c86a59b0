// A single-line edit field.
#pragma once

#include "vcl/control.h"
#include "vcl/core/controlevents.h"

namespace vcl {

// The field takes no drops, and an assistive technology edits it only as the user would, once
// it holds the focus: its text changes only by what is typed into it while it has the focus,
// so the form's exit event sees every change before the focus can leave. Its context menu is
// German, whatever language Windows runs in.
class TEdit : public TWinControl, public TExitEvent<TEdit>
{
public:
    explicit TEdit(TWinControl *parent);

    String Text() const { return TWinControl::Text(); }
    void SetText(const String &Text);
    // Gives the field the keyboard focus and selects its whole text, as entering it by Tab does.
    // The exit event of the control that has the focus runs first and may keep it there.
    // Called from this field's own exit event, it keeps the focus here and abandons the move.
    void SetFocus();
    void SelectAll();
    // Commits text that an input method still holds pending to this field, as the next key
    // would. The form calls it before the exit event.
    void CommitPendingInput();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT editFromOutside(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT applyFromOutside(UINT message, WPARAM wParam, const String &text);
    // Set while the program itself changes the text.
    bool m_settingText = false;
};

} // namespace vcl
