// A push button.
#include "vcl/button.h"

#include "vcl/core/handler.h"
#include "vcl/element.h"
#include "vcl/form.h"

namespace vcl {

TButton::TButton(TWinControl *parent)
{
    CreateControl(parent->Form(), "button", "control button");
    SetElementAttribute(m_element, "type", u"button");
}

void TButton::SetText(const String &Text)
{
    SetElementProperty(m_element, "textContent", Text);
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
