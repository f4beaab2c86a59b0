// A single-line edit field.
#pragma once

#include "vcl/core/controlevents.h"
#include "vcl/core/sysutils.h"
#include "vcl/native/edit.h"

namespace vcl {

// The field takes no drops, and anything else that edits it (an assistive technology, another
// process or script) does so only as the user would, once it holds the focus: its text changes
// only by what is typed into it while it has the focus, so the form's exit event sees every
// change before the focus can leave. The platform's native part (vcl/native/edit.h) is the
// control under it.
class TEdit : public TNativeEdit, public TExitEvent<TEdit>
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
    // Commits text that an input method still holds pending to this field, as the next key
    // would. The form calls it before the exit event, so that the event sees all that was
    // typed, and the text cannot follow the focus into another control.
    void CommitPendingInput();
};

} // namespace vcl
