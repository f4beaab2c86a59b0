// A text label; it takes no focus.
#include "vcl/label.h"

using emscripten::val;

namespace vcl {

TLabel::TLabel(TWinControl *parent)
{
    CreateControl(parent->Form(), "div");
    m_element["classList"].call<void>("add", val("label"));
    m_element.call<void>("setAttribute", val("role"), val("img"));
}

void TLabel::SetText(const String &Text)
{
    m_element.set("textContent", val(Text));
}

} // namespace vcl
