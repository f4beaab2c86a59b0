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

    // Runs the handler for the button, when it has one. The form's input runs it for a click
    // by any input, once the focus is on the button (see TInput::Click), inside CallHandler.
    void DoClick()
    {
        if (OnClick)
            OnClick(static_cast<Button *>(this));
    }
};

} // namespace vcl
