// The walk's actions as a person's gestures on the window's controls.
#include "cases/gestures.h"

#include "model/window_model.h"

#include <stdexcept>
#include <utility>

namespace driver {

using model::Action;
using Kind = Gesture::Kind;

// The result is a string literal, so it stays valid for the whole run and nobody frees it. The
// spelling is the form's, with the underscore that the enumerator lacks.
const char *NameOf(Control control)
{
    switch (control) {
    case Control::FaktorEins:
        return "Faktor_eins";
    case Control::FaktorZwei:
        return "Faktor_zwei";
    case Control::Label1:
        return "Label1";
    case Control::Button1:
        return "Button1";
    case Control::RE:
        return "RE";
    case Control::RE2:
        return "RE2";
    case Control::RE3:
        return "RE3";
    }
    // The cases cover the whole enumeration, so this is reached just with a number cast to Control
    // from outside its range. The other functions here that end in a throw work the same way.
    throw std::invalid_argument("no such control");
}

const char *NameOf(Gesture::Kind kind)
{
    switch (kind) {
    case Kind::Commit:
        return "commit";
    case Kind::Press:
        return "press";
    case Kind::Key:
        return "key";
    case Kind::Type:
        return "type";
    case Kind::Compose:
        return "compose";
    case Kind::Drop:
        return "drop";
    case Kind::AssistiveFocus:
        return "assistiveFocus";
    case Kind::AssistivePress:
        return "assistivePress";
    }
    throw std::invalid_argument("no such name");
}

const char *NameOf(Pointer pointer)
{
    switch (pointer) {
    case Pointer::Left:
        return "left";
    case Pointer::Right:
        return "right";
    case Pointer::Middle:
        return "middle";
    case Pointer::Touch:
        return "touch";
    }
    throw std::invalid_argument("no such name");
}

const char *NameOf(Keys key)
{
    switch (key) {
    case Keys::Tab:
        return "Tab";
    case Keys::Backtab:
        return "Backtab";
    case Keys::Enter:
        return "Enter";
    case Keys::Space:
        return "Space";
    case Keys::SelectAll:
        return "SelectAll";
    case Keys::Delete:
        return "Delete";
    }
    throw std::invalid_argument("no such name");
}

namespace {

// The base of the other helpers. What it does not set keeps the defaults of Gesture: left pointer,
// one click, Tab. A step without a target is meant for the control that holds the focus.
Gesture step(Kind kind, std::optional<Control> target = std::nullopt, std::string text = {})
{
    Gesture gesture;
    gesture.kind = kind;
    gesture.target = target;
    gesture.text = std::move(text);
    return gesture;
}

// The bare press, without the commit that click puts before it.
Gesture press(Control target, Pointer pointer = Pointer::Left, int clicks = 1)
{
    Gesture gesture = step(Kind::Press, target);
    gesture.pointer = pointer;
    gesture.clicks = clicks;
    return gesture;
}

// Has no target, because a key goes to the control that holds the focus.
Gesture key(Keys key)
{
    Gesture gesture = step(Kind::Key);
    gesture.key = key;
    return gesture;
}

// A click as a person makes it: the input method commits first what it composes in the field
// clicked into.
std::vector<Gesture> click(Control target, Pointer pointer = Pointer::Left, int clicks = 1)
{
    // The commit names the control clicked into, not the one that holds the focus. It has to come
    // first, so that composed text is in the field before the press moves the caret. A double
    // click is still one commit and one press, with clicks set to 2.
    return {step(Kind::Commit, target), press(target, pointer, clicks)};
}

// Keys that the input method passes on once it has committed what it composes.
std::vector<Gesture> committedKey(Keys which)
{
    // Unlike in click, the commit has no target: the key goes to the control that holds the focus,
    // and so does the commit.
    return {step(Kind::Commit), key(which)};
}

} // namespace

// The steps are to be played in the order of the vector. Whether an action starts with a commit
// depends on who commits pending text: where a case has none, the driver is not told to play one.
std::vector<Gesture> GesturesOf(Action action)
{
    switch (action) {
    case Action::Tab:
        // Tab is the form's: it commits what is pending itself.
        return {key(Keys::Tab)};
    case Action::ShiftTab:
        return {key(Keys::Backtab)};
    case Action::ClickFaktorEins:
        return click(Control::FaktorEins);
    case Action::ClickFaktorZwei:
        return click(Control::FaktorZwei);
    case Action::ClickButton1:
        return click(Control::Button1);
    case Action::ClickLabel1:
        return click(Control::Label1);
    case Action::ClickRE:
        return click(Control::RE);
    case Action::ClickRE2:
        return click(Control::RE2);
    case Action::ClickRE3:
        return click(Control::RE3);
    case Action::DoubleClickFaktorZwei:
        return click(Control::FaktorZwei, Pointer::Left, 2);
    case Action::RightClickFaktorZwei:
        return click(Control::FaktorZwei, Pointer::Right);
    case Action::TouchTapRE2:
        // A single tap with no commit before it, unlike the clicks above.
        return {press(Control::RE2, Pointer::Touch)};
    case Action::AssistiveFocusFaktorZwei:
        return {step(Kind::Commit, Control::FaktorZwei),
                step(Kind::AssistiveFocus, Control::FaktorZwei)};
    case Action::DropAbcOnFaktorZwei:
        // The commit settles what is pending in the field before the dropped text arrives there.
        return {step(Kind::Commit, Control::FaktorZwei),
                step(Kind::Drop, Control::FaktorZwei, "abc")};
    case Action::Type7:
    case Action::TypeAbc:
    case Action::Type1000:
    case Action::Type1001:
    case Action::Type2:
    case Action::TypeMinus5:
    case Action::TypeHex3E8:
        // The typing actions share this branch; their text comes from the model, so that what is
        // typed and what the model expects cannot drift apart.
        return {step(Kind::Commit), step(Kind::Type, std::nullopt, model::typedText(action))};
    case Action::Enter:
        return committedKey(Keys::Enter);
    case Action::PendingLetter:
        // The commit clears away earlier pending text first. The new letter is left uncommitted on
        // purpose, so it is still pending when the next action starts, and a commit at the start
        // of that action settles it.
        return {step(Kind::Commit), step(Kind::Compose, std::nullopt, "x")};
    case Action::EmptyField: {
        // Three steps in all: commit, select all, delete. With the commit first, text that was
        // still being composed is part of the selection and goes too.
        std::vector<Gesture> gestures = committedKey(Keys::SelectAll);
        gestures.push_back(key(Keys::Delete));
        return gestures;
    }
    case Action::Space:
        return committedKey(Keys::Space);
    case Action::AssistivePressButton1:
        // The press goes straight to the button, with no pointer, key or commit.
        return {step(Kind::AssistivePress, Control::Button1)};
    }
    throw std::invalid_argument("no such action");
}

} // namespace driver
