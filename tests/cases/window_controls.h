// The window's controls by the names the cases give them, and the program's own calls on them:
// what every platform's window driver does the same way.
#pragma once

#include "cases/window_driver.h"

#include "vcl/button.h"
#include "vcl/core/sysutils.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace driver {

// Turns the cases' Control values into the form's own controls, and makes direct program calls on
// them without pointer or keyboard input. ControlOf answers for the label and the button and
// passes the rest to ColumnOf or FieldOf, so a value that none of them lists ends in FieldOf's
// std::invalid_argument.
inline vcl::TEdit *FieldOf(const TRechenblatt &form, Control field)
{
    switch (field) {
    case Control::FaktorEins:
        return form.Faktor_eins;
    case Control::FaktorZwei:
        return form.Faktor_zwei;
    default:
        throw std::invalid_argument("not a field");
    }
}

inline vcl::TRichEdit *ColumnOf(const TRechenblatt &form, Control column)
{
    switch (column) {
    case Control::RE:
        return form.RE;
    case Control::RE2:
        return form.RE2;
    case Control::RE3:
        return form.RE3;
    default:
        throw std::invalid_argument("not a column");
    }
}

inline vcl::TWinControl *ControlOf(const TRechenblatt &form, Control control)
{
    switch (control) {
    case Control::Label1:
        return form.Label1;
    case Control::Button1:
        return form.Button1;
    case Control::RE:
    case Control::RE2:
    case Control::RE3:
        // ColumnOf gets only the three columns from here, so its own throw cannot be reached this
        // way.
        return ColumnOf(form, control);
    default:
        return FieldOf(form, control);
    }
}

inline void SetTextOf(const TRechenblatt &form, Control field, const std::string &text)
{
    // A Control that is no field throws in FieldOf before any text is set.
    FieldOf(form, field)->SetText(vcl::FromUtf8(text));
}

inline std::optional<std::string> CallClickHandlerOf(TRechenblatt &form)
{
    // Only a conversion error becomes a result; any other exception passes on to the caller. An
    // error with an empty message still differs from nullopt.
    try {
        form.Button1Click(form.Button1);
    } catch (const vcl::EConvertError &error) {
        return vcl::ToUtf8(error.Message());
    }
    return std::nullopt;
}

} // namespace driver
