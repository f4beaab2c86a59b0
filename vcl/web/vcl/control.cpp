// A control of a form: an element of the page that the form lays out and whose input it judges.
#include "vcl/control.h"

#include "vcl/form.h"

#include <cstdint>
#include <string>

using emscripten::val;

namespace vcl {

namespace {

std::string px(int value)
{
    return std::to_string(value) + "px";
}

} // namespace

std::string FontFamilyOf(const String &Face)
{
    // The faces of the description are Windows' own; no font is fetched for them.
    return "\"" + ToUtf8(Face) +
           "\", \"Microsoft Sans Serif\", \"Liberation Sans\", Arial, sans-serif";
}

std::string FontSizeOf(int Points)
{
    return px((Points * 96 + 36) / 72);
}

TWinControl::~TWinControl()
{
    if (!m_element.isUndefined())
        m_element.call<void>("remove");
}

void TWinControl::CreateControl(TForm *form, const char *tag)
{
    m_form = form;
    m_element = val::global("document").call<val>("createElement", val(tag));
    // The page's listeners find the control an element belongs to by this.
    m_element["dataset"].set("vcl", std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    m_element["classList"].call<void>("add", val("control"));
    form->AddControl(this);
}

void TWinControl::CreateFormElement()
{
    m_form = static_cast<TForm *>(this);
    m_element = val::global("document").call<val>("createElement", val("div"));
    m_element["dataset"].set("vclForm", std::to_string(reinterpret_cast<std::uintptr_t>(this)));
}

void TWinControl::SetName(const String &Name)
{
    m_name = Name;
    m_element.set("id", ToUtf8(Name));
}

void TWinControl::SetBounds(int Left, int Top, int Width, int Height)
{
    val style = m_element["style"];
    style.set("left", px(Left));
    style.set("top", px(Top));
    style.set("width", px(Width));
    style.set("height", px(Height));
}

void TWinControl::SetFont(const String &Face, int Points)
{
    val style = m_element["style"];
    style.set("fontFamily", FontFamilyOf(Face));
    style.set("fontSize", FontSizeOf(Points));
}

void TWinControl::SetHint(const String &Hint)
{
    m_hint = Hint;
    if (Hint.empty())
        m_element.call<void>("removeAttribute", val("aria-description"));
    else
        m_element.call<void>("setAttribute", val("aria-description"), val(Hint));
}

void TWinControl::SetAccessibleName(const String &Name)
{
    m_element.call<void>("setAttribute", val("aria-label"), val(Name));
}

bool TWinControl::IsLive() const
{
    return !m_element["disabled"].as<bool>() && m_element["isConnected"].as<bool>() &&
           m_element.call<val>("getClientRects")["length"].as<int>() > 0;
}

} // namespace vcl
