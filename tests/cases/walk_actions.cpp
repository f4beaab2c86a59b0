// The walk's actions, played on the main window through a platform's input driver.
#include "cases/input_driver.h"
#include "cases/window_controls.h"

#include <stdexcept>

namespace driver {

// Plays the steps strictly in order, because a commit has to be handled before the press, key or
// text that follows it. An exception from a step leaves the rest unplayed.
void PlayAction(Input &input, TRechenblatt &form, model::Action action)
{
    for (const Gesture &gesture : GesturesOf(action)) {
        // A step without a target becomes nullptr, which InputMethodCommits takes as the control
        // that holds the focus. Key, Type and Compose go to that control anyway and are not given
        // the target.
        vcl::TWinControl *target = gesture.target ? ControlOf(form, *gesture.target) : nullptr;
        switch (gesture.kind) {
        case Gesture::Kind::Commit:
            input.InputMethodCommits(target);
            break;
        case Gesture::Kind::Press:
            input.Press(target, gesture.pointer, gesture.clicks);
            break;
        case Gesture::Kind::Key:
            input.Key(gesture.key);
            break;
        case Gesture::Kind::Type:
            input.Type(gesture.text);
            break;
        case Gesture::Kind::Compose:
            input.Compose(gesture.text);
            break;
        case Gesture::Kind::Drop:
            input.Drop(target, gesture.text);
            break;
        case Gesture::Kind::AssistiveFocus:
            input.AssistiveFocus(target);
            break;
        case Gesture::Kind::AssistivePress: {
            // AssistivePress needs a TButton, while the target is the general control type. The
            // cast also gives nullptr for a missing target, so both mistakes end in the exception.
            auto *button = dynamic_cast<vcl::TButton *>(target);
            if (!button)
                throw std::invalid_argument("an assistive press goes to a button");
            input.AssistivePress(button);
            break;
        }
        }
    }
}

} // namespace driver
