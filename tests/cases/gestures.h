// The window's controls by name, and the steps of a person's input on them: what the walk's
// actions are made of, free of any toolkit, so that a driver in another process plays them too.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace model {
enum class Action;
} // namespace model

namespace driver {

// The window's controls, by the names its form gives them.
enum class Control { FaktorEins, FaktorZwei, Label1, Button1, RE, RE2, RE3 };

// The name the form gives the control ("Faktor_eins" …).
const char *NameOf(Control control);

enum class Pointer { Left, Right, Middle, Touch };

// Keys to the control that holds the focus.
enum class Keys { Tab, Backtab, Enter, Space, SelectAll, Delete };

// One step of a person's input, as driver::Input (input_driver.h) takes it.
struct Gesture
{
    enum class Kind { Commit, Press, Key, Type, Compose, Drop, AssistiveFocus, AssistivePress };

    Kind kind = Kind::Commit;
    // Where it goes; for a commit, nothing is the control that holds the focus.
    std::optional<Control> target;
    Pointer pointer = Pointer::Left;
    int clicks = 1;
    Keys key = Keys::Tab;
    // Typed, composed or dropped; UTF-8.
    std::string text;
};

// The names a driver in another process is told: "left", "touch", "Backtab", "press" …
const char *NameOf(Pointer pointer);
const char *NameOf(Keys key);
const char *NameOf(Gesture::Kind kind);

// What a person does for the walk's action.
std::vector<Gesture> GesturesOf(model::Action action);

} // namespace driver
