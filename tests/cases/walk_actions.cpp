// The walk's actions, played on the main window through a platform's input driver.
#include "cases/input_driver.h"
#include "model/window_model.h"

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

namespace driver {

using model::Action;

namespace {

// A click as a person makes it: the input method commits first what it composes in the field
// clicked into.
void click(Input &input, vcl::TWinControl *target, Pointer pointer = Pointer::Left, int clicks = 1)
{
    input.InputMethodCommits(target);
    input.Press(target, pointer, clicks);
}

// Keys that the input method passes on once it has committed what it composes.
void committedKey(Input &input, Keys key)
{
    input.InputMethodCommits(nullptr);
    input.Key(key);
}

} // namespace

void PlayAction(Input &input, TRechenblatt &form, Action action)
{
    switch (action) {
    case Action::Tab:
        // Tab is the form's: it commits what is pending itself.
        input.Key(Keys::Tab);
        break;
    case Action::ShiftTab:
        input.Key(Keys::Backtab);
        break;
    case Action::ClickFaktorEins:
        click(input, form.Faktor_eins);
        break;
    case Action::ClickFaktorZwei:
        click(input, form.Faktor_zwei);
        break;
    case Action::ClickButton1:
        click(input, form.Button1);
        break;
    case Action::ClickLabel1:
        click(input, form.Label1);
        break;
    case Action::ClickRE:
        click(input, form.RE);
        break;
    case Action::ClickRE2:
        click(input, form.RE2);
        break;
    case Action::ClickRE3:
        click(input, form.RE3);
        break;
    case Action::DoubleClickFaktorZwei:
        click(input, form.Faktor_zwei, Pointer::Left, 2);
        break;
    case Action::RightClickFaktorZwei:
        click(input, form.Faktor_zwei, Pointer::Right);
        break;
    case Action::TouchTapRE2:
        input.Press(form.RE2, Pointer::Touch);
        break;
    case Action::AssistiveFocusFaktorZwei:
        input.InputMethodCommits(form.Faktor_zwei);
        input.AssistiveFocus(form.Faktor_zwei);
        break;
    case Action::DropAbcOnFaktorZwei:
        input.InputMethodCommits(form.Faktor_zwei);
        input.Drop(form.Faktor_zwei, "abc");
        break;
    case Action::Type7:
    case Action::TypeAbc:
    case Action::Type1000:
    case Action::Type1001:
    case Action::Type2:
    case Action::TypeMinus5:
    case Action::TypeHex3E8:
        input.InputMethodCommits(nullptr);
        input.Type(model::typedText(action));
        break;
    case Action::Enter:
        committedKey(input, Keys::Enter);
        break;
    case Action::PendingLetter:
        input.InputMethodCommits(nullptr);
        input.Compose("x");
        break;
    case Action::EmptyField:
        committedKey(input, Keys::SelectAll);
        input.Key(Keys::Delete);
        break;
    case Action::Space:
        committedKey(input, Keys::Space);
        break;
    case Action::AssistivePressButton1:
        input.AssistivePress(form.Button1);
        break;
    }
}

} // namespace driver
