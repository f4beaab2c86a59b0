// A push button.
#include "vcl/button.h"

#include "vcl/core/handler.h"
#include "vcl/element.h"
#include "vcl/form.h"

namespace vcl {

TButton::TButton(TWinControl *parent)
{
    CreateControl(parent->Form(), "button", "control button");
    // This needs the element that CreateControl makes. Without a type, HTML treats a button as a
    // submit button.
    SetElementAttribute(m_element, "type", u"button");
}

void TButton::SetText(const String &Text)
{
    // Set as plain text, so a "<" is shown, not read as markup.
    SetElementProperty(m_element, "textContent", Text);
}

void TButton::Click()
{
    m_form->ClickButton(this);
}

} // namespace vcl
