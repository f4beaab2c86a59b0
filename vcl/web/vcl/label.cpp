// A text label; it takes no focus.
#include "vcl/label.h"

#include "vcl/element.h"

namespace vcl {

TLabel::TLabel(TWinControl *parent)
{
    CreateControl(parent->Form(), "div", "control label");
    SetElementAttribute(m_element, "role", u"img");
}

void TLabel::SetText(const String &Text)
{
    SetElementProperty(m_element, "textContent", Text);
}

} // namespace vcl
