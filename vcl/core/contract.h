// What the window and start-up use of each control, the form and the application: the pieces a
// platform's classes must have, as concepts that vcl/contract.cpp checks in every platform's
// build, one piece at a time, so that a missing piece fails the build with its name.
#pragma once

#include "vcl/core/graphics.h"
#include "vcl/core/sysutils.h"

#include <concepts>

namespace vcl {

// Every control is what an event names as its sender.
template <class Control>
concept SendsEvents = std::derived_from<Control, TObject>;

// A field's text, read and replaced whole.
template <class Edit>
concept HasText = requires(Edit &edit, const Edit &shown, const String &text)
{
    {
        shown.Text()
        } -> std::convertible_to<String>;
    edit.SetText(text);
};

// The program's own move of the focus to a control.
template <class Control>
concept TakesFocus = requires(Control &control)
{
    control.SetFocus();
};

// The handler run when the focus leaves a field (see vcl/core/focusrule.h for when it runs).
template <class Edit>
concept HasExitEvent = requires(Edit &edit)
{
    {
        edit.OnExit
        } -> std::same_as<TNotifyEvent &>;
};

// The handler run when a button is pressed, by any input.
template <class Button>
concept HasClickEvent = requires(Button &button)
{
    {
        button.OnClick
        } -> std::same_as<TNotifyEvent &>;
};

// A column's three operations: empty it, colour what is added next, add a line.
template <class Column>
concept HasColouredLines = requires(Column &column, const String &line)
{
    column.Clear();
    column.SetSelColor(clRed);
    column.AddLine(line);
};

// What a column's lines mean to who hears them (see TLineRemark).
template <class Column>
concept HasLineRemarks = requires(Column &column)
{
    {
        column.LineRemark
        } -> std::same_as<TLineRemark &>;
};

// What the form compiler (vcl/uic.py) sets on every control it builds from a description: its
// name, its font (a face and a size in points), its rectangle, its hint and its accessible name.
template <class Control>
concept IsDesigned = requires(Control &control, const String &text)
{
    control.SetName(text);
    control.SetFont(text, 12);
    control.SetBounds(0, 0, 10, 10);
    control.SetHint(text);
    control.SetAccessibleName(text);
};

// A control whose description gives it a text: a label, a button.
template <class Control>
concept HasDesignedText = requires(Control &control, const String &text)
{
    control.SetText(text);
};

// A column that the description makes read-only.
template <class Column>
concept HasReadOnly = requires(Column &column)
{
    column.SetReadOnly(true);
};

// What the form compiler sets on a form: its name, its client size, its position on the
// designer's screen, its font, its caption and its controls' tab order.
template <class Form, class Control>
concept IsDesignedForm = requires(Form &form, const String &text, Control *control)
{
    form.SetName(text);
    form.SetClientSize(557, 309);
    form.SetDesignedPosition(183, 7);
    form.SetFormFont(text, 8);
    form.SetCaption(text);
    form.SetTabOrder({control, control});
};

// A form tells a screen reader's user what has come about, without moving the focus.
template <class Form>
concept Announces = requires(Form &form, const String &text)
{
    form.Announce(text);
};

// A form is made with a parent (none for a main window) and shown by the application.
template <class Form, class Parent>
concept IsForm = std::derived_from<Form, TObject> && std::constructible_from<Form, Parent *> &&
    std::constructible_from<Form>;

// The application's life: made from main's arguments, told its desktop name, initialised,
// given its forms, then run until it ends with an exit code.
template <class Application, class Form>
concept RunsForms = requires(Application &application, Form *&form, const String &id)
{
    application.SetDesktopId(id);
    application.Initialize();
    application.CreateForm(form);
    {
        application.Run()
        } -> std::same_as<int>;
    {
        application.MainForm()
        } -> std::convertible_to<Form *>;
}
&&std::constructible_from<Application, int &, char **>;

} // namespace vcl
