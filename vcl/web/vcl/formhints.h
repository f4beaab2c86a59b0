// A form's hints: a tooltip element, with the form's delays.
#pragma once

#include <emscripten/val.h>

namespace vcl {

// Shows a control's hint where the pointer rests on it, after the designed pause, and hides it
// again after the designed time or at a key or a press. A touch shows none: nothing rests.
class TFormHints
{
public:
    TFormHints() = default;
    TFormHints(const TFormHints &) = delete;
    TFormHints &operator=(const TFormHints &) = delete;

    void Install(const emscripten::val &form, int pause, int hidePause);
    void Uninstall();
};

} // namespace vcl
