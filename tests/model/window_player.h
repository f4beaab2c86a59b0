// What every platform's player does to the program's window in the same way: counts its
// handlers, brings it back to how it opened, reads it.
#pragma once

#include "model/window_model.h"
#include "vcl/core/graphics.h"
#include "vcl/core/sysutils.h"
#include "worked_example.h"

#include <string>
#include <utility>

namespace model {

// How often "berechnen" and the two exit handlers ran since the last Forget(): each of the
// window's handlers is wrapped, so that it still runs as before. Form is the platform's
// TRechenblatt, which must outlive the counts.
class HandlerCounts
{
public:
    template <class Form> explicit HandlerCounts(Form &form)
    {
        form.Button1->OnClick = [this, handler = form.Button1->OnClick](auto *Sender) {
            pressed = true;
            handler(Sender);
        };
        form.Faktor_eins->OnExit = [this, handler = form.Faktor_eins->OnExit](auto *Sender) {
            ++exitsEins;
            handler(Sender);
        };
        form.Faktor_zwei->OnExit = [this, handler = form.Faktor_zwei->OnExit](auto *Sender) {
            ++exitsZwei;
            handler(Sender);
        };
    }
    // The handlers point at this object.
    HandlerCounts(const HandlerCounts &) = delete;
    HandlerCounts &operator=(const HandlerCounts &) = delete;

    void Forget()
    {
        pressed = false;
        exitsEins = exitsZwei = 0;
    }

    bool pressed = false;
    int exitsEins = 0;
    int exitsZwei = 0;
};

// The window as it opened, without a new window: the worked example's factors, empty columns
// that write in black, the focus in the first field.
template <class Form> void ResetWindow(Form &form)
{
    form.Faktor_eins->SetText(vcl::FromUtf8(fixture::FactorOne));
    form.Faktor_zwei->SetText(vcl::FromUtf8(fixture::FactorTwo));
    for (auto *column : {form.RE, form.RE2, form.RE3}) {
        column->Clear();
        column->SetSelColor(vcl::clBlack);
    }
    form.Faktor_eins->SetFocus();
}

// What the window shows: focus names the control that holds the focus, columnLines reads a
// column's lines with their colours.
template <class Form, class ColumnLines>
Observation ReadWindow(const Form &form, std::string focus, const HandlerCounts &counts,
                       ColumnLines columnLines)
{
    Observation o;
    o.focus = std::move(focus);
    o.faktorEins = vcl::ToUtf8(form.Faktor_eins->Text());
    o.faktorZwei = vcl::ToUtf8(form.Faktor_zwei->Text());
    o.columns = {columnLines(form.RE), columnLines(form.RE2), columnLines(form.RE3)};
    o.pressed = counts.pressed;
    o.exitsEins = counts.exitsEins;
    o.exitsZwei = counts.exitsZwei;
    return o;
}

} // namespace model
