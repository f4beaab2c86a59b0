// The input a platform's tests give a form, as one interface for every platform: the layer's
// focus moves (focusmoves.h) and the walk's actions (model/window_model.h) are both played
// through it, once, by PlayMove and PlayAction.
#pragma once

#include "cases/gestures.h"
#include "vcl/control.h"

#include <string>

class TRechenblatt;

namespace vcl {
class TButton;
class TEdit;
class TForm;
class TRichEdit;
} // namespace vcl

namespace focusmoves {
enum class Move;
} // namespace focusmoves

namespace model {
enum class Action;
} // namespace model

namespace driver {

// Each call is the input as the platform delivers it from a person, an input method or an
// assistive technology, and returns once the platform has handled it.
class Input
{
public:
    virtual ~Input() = default;

    // A press and its release where a person aims: in a field right of its text, in a column
    // right of its first line, anything else at its middle; Clicks of them in quick succession
    // (a double click). A touch is one tap, as the platform gives it to the program.
    virtual void Press(vcl::TWinControl *target, Pointer pointer, int clicks = 1) = 0;
    virtual void Key(Keys key) = 0;
    // Characters typed into the control that holds the focus; UTF-8.
    virtual void Type(const std::string &text) = 0;
    // Text an input method composes in the field that holds the focus and holds pending.
    virtual void Compose(const std::string &text) = 0;
    // Text dragged from elsewhere and dropped on the target.
    virtual void Drop(vcl::TWinControl *target, const std::string &text) = 0;
    // An assistive technology's focus action, its press of a button, its edit of a field.
    virtual void AssistiveFocus(vcl::TWinControl *target) = 0;
    virtual void AssistivePress(vcl::TButton *button) = 0;
    virtual void AssistiveEdit(vcl::TEdit *field, const std::string &text) = 0;
    // A focus call past the form, straight into the platform, as another part of the program
    // or a helper might make it.
    virtual void NativeFocus(vcl::TWinControl *target) = 0;
    // What an input method does before it passes on a key, or a click into the field it
    // composes in: commits what it holds pending there. Target is the control the input goes
    // to, or nullptr for the one that holds the focus.
    virtual void InputMethodCommits(vcl::TWinControl *target) = 0;
};

// The controls of a probe form that a focus move can aim at, beyond its first field.
struct MoveTargets
{
    vcl::TForm *form;
    vcl::TEdit *second;
    vcl::TButton *button;
    vcl::TRichEdit *column;
};

// Makes the move from the probe form's first field; returns the control it aims at.
vcl::TWinControl *PlayMove(Input &input, const MoveTargets &targets, focusmoves::Move move);

// Plays the walk's action on the main window as a person gives it.
void PlayAction(Input &input, TRechenblatt &form, model::Action action);

} // namespace driver
