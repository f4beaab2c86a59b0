// The events of the controls, raised the same way on every platform.
#pragma once

#include "vcl/core/handler.h"
#include "vcl/core/sysutils.h"

namespace vcl {

// A field's exit event. Field is the platform's field class, derived from this.
template <class Field> class TExitEvent
{
public:
    TNotifyEvent OnExit;

    // Runs the handler for the field, when it has one. The form's input runs it when the focus
    // leaves the field (see vcl/core/focusrule.h), inside CallHandler.
    void DoExit()
    {
        if (OnExit)
            OnExit(static_cast<Field *>(this));
    }
};

// A button's click event. Button is the platform's button class, derived from this.
template <class Button> class TClickEvent
{
public:
    TNotifyEvent OnClick;

protected:
    // A click by any input. One that did not come through the focus (an assistive
    // technology's, or the program's) takes it first on form, as a press would: a refused move
    // presses nothing. Then the handler runs inside CallHandler.
    template <class Form> void Clicked(Form *form)
    {
        auto *self = static_cast<Button *>(this);
        if (form && !form->PrepareInput(self))
            return;
        if (OnClick)
            CallHandler([this, self] { OnClick(self); });
    }
};

} // namespace vcl
