// A form's hints: a tooltip element, with the form's delays.
#include "vcl/formhints.h"

// The page's side, in formhints.js.
extern "C" {
void vcl_hints_install(vcl::TFormHints *hints, emscripten::EM_VAL formHandle, int pause,
                       int hidePause);
void vcl_hints_uninstall(vcl::TFormHints *hints);
}

namespace vcl {

void TFormHints::Install(const emscripten::val &form, int pause, int hidePause)
{
    vcl_hints_install(this, form.as_handle(), pause, hidePause);
}

void TFormHints::Uninstall()
{
    vcl_hints_uninstall(this);
}

} // namespace vcl
