// A push button.
#include "vcl/button.h"

#include "vcl/core/handler.h"
#include "vcl/form.h"

using emscripten::val;

namespace vcl {

TButton::TButton(TWinControl *parent)
{
    CreateControl(parent->Form(), "button");
    m_element.set("type", val("button"));
    m_element["classList"].call<void>("add", val("button"));
}

void TButton::SetText(const String &Text)
{
    m_element.set("textContent", val(Text));
}

void TButton::Click()
{
    // A press that did not come through the focus takes it first, as a click would: a refused
    // move presses nothing.
    if (!m_form->PrepareInput(this))
        return;
    if (OnClick)
        CallHandler([this] { OnClick(this); });
}

} // namespace vcl
