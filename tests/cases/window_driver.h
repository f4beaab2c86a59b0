// What a platform's tests do to the main window and read back of it. Each platform writes one
// driver; the window's cases (cases/window_cases.cpp) are written once against it.
#pragma once

#include "cases/gestures.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace driver {

// A line of a column as it is seen: its text, and "black", "red", or nothing (an empty line).
struct Line
{
    std::string text;
    std::string colour;
    bool operator==(const Line &) const = default;
};

// A box the window opened; each is closed by its button, as a user closes it.
struct Box
{
    std::string title;
    std::string text;
    bool errorIcon = false;
};

// Keys to the control that holds the focus.
enum class Key { Tab, Backtab };

// One window shown as the program shows it (active, the focus in the first field), the input a
// user gives it, and what it shows. Every action is over when it returns: the boxes it opened
// are closed, and the window is settled. Texts are UTF-8.
class WindowDriver
{
public:
    virtual ~WindowDriver() = default;

    // Whether the window started as a new one does.
    virtual bool Started() = 0;

    // A press of the control as a user makes it, with the pointer, where a person aims (see
    // driver::Input::Press).
    virtual void Press(Control target, Pointer pointer = Pointer::Left) = 0;
    // Whether the platform's driver can give the window input from the pointer.
    virtual bool Takes(Pointer) { return true; }
    // The field entered with a click; what it holds is replaced by what is typed.
    virtual void TypeInto(Control field, const std::string &text) = 0;
    virtual void KeyPress(Key key) = 0;
    // The program's own call of the field's SetText, which no exit rule sees.
    virtual void SetText(Control field, const std::string &text) = 0;
    // The button's click handler called as the program calls it, past the layer: the message of
    // the conversion error it raised, or nothing.
    virtual std::optional<std::string> CallClickHandler() = 0;

    // The text of the field, and what of it is selected.
    virtual std::string Text(Control field) = 0;
    virtual std::string Selected(Control field) = 0;
    virtual bool HasFocus(Control field) = 0;
    // How often the field's exit handler ran since the window was shown.
    virtual int Exits(Control field) = 0;
    virtual std::vector<Line> Lines(Control column) = 0;
    // The boxes opened since the window was shown, in order.
    virtual std::vector<Box> Boxes() = 0;
    virtual std::string Caption() = 0;
    // The title the boxes carry: the program's, from its file name.
    virtual std::string BoxTitle() = 0;
};

// Defined by the platform's tests.
std::unique_ptr<WindowDriver> NewWindow();

} // namespace driver
