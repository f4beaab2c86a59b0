// The layer's focus moves, played through a platform's input driver.
#include "cases/input_driver.h"
#include "focusmoves.h"

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/richedit.h"

namespace driver {

using focusmoves::Move;

// The focus must be on the form's first field beforehand, since Tab and Backtab move relative to
// where it is. The result is the control the move aims at, not one asked of the form, so a caller
// can compare it with where the focus really went.
vcl::TWinControl *PlayMove(Input &input, const MoveTargets &targets, Move move)
{
    switch (move) {
    case Move::Tab:
        input.Key(Keys::Tab);
        return targets.second;
    case Move::Backtab:
        // From the first control back round to the last.
        input.Key(Keys::Backtab);
        return targets.column;
    case Move::ClickEdit:
        input.Press(targets.second, Pointer::Left);
        return targets.second;
    case Move::RightClickEdit:
        input.Press(targets.second, Pointer::Right);
        return targets.second;
    case Move::MiddleClickEdit:
        input.Press(targets.second, Pointer::Middle);
        return targets.second;
    case Move::DoubleClickEdit:
        // Both clicks go in one call, so that the driver can deliver them in quick succession as a
        // double click.
        input.Press(targets.second, Pointer::Left, 2);
        return targets.second;
    case Move::ClickColumn:
        input.Press(targets.column, Pointer::Left);
        return targets.column;
    case Move::ClickButton:
        input.Press(targets.button, Pointer::Left);
        return targets.button;
    case Move::TouchEdit:
        input.Press(targets.second, Pointer::Touch);
        return targets.second;
    case Move::TouchColumn:
        input.Press(targets.column, Pointer::Touch);
        return targets.column;
    case Move::AssistiveFocus:
        input.AssistiveFocus(targets.second);
        return targets.second;
    case Move::AssistivePress:
        input.AssistivePress(targets.button);
        return targets.button;
    case Move::AssistiveEdit:
        input.AssistiveEdit(targets.second, "5000");
        return targets.second;
    case Move::Program:
        // The one move that does not go through the input driver: the form itself is asked to move
        // the focus, whereas NativeFocus below goes past the form.
        targets.form->FocusControl(targets.second);
        return targets.second;
    case Move::NativeFocusCall:
        input.NativeFocus(targets.second);
        return targets.second;
    }
    // Reached with a value that matches none of the cases, as the switch has no default.
    return nullptr;
}

} // namespace driver
