// A single-line edit field.
#pragma once

#include "vcl/control.h"
#include "vcl/core/controlevents.h"

namespace vcl {

// An <input>. The field takes no drops, and something else that edits it (assistive
// technology, another script) does so only once the focus is in it: its text changes only by
// what is typed into it while it has the focus, so the form's exit event sees every change
// before the focus can leave.
class TEdit : public TWinControl, public TExitEvent<TEdit>
{
public:
    explicit TEdit(TWinControl *parent);

    String Text() const;
    void SetText(const String &Text);
    // Gives the field the keyboard focus and selects its whole text, as entering it by Tab does.
    // The exit event of the control that has the focus runs first and may keep it there.
    // Called from this field's own exit event, it keeps the focus here and abandons the move.
    void SetFocus();
    void SelectAll();
    // Commits text that an input method still holds pending to this field. The form calls it
    // before the exit event.
    void CommitPendingInput();
};

} // namespace vcl
