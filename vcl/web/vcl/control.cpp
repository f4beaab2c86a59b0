// A control of a form: an element of the page that the form lays out and whose input it judges.
#include "vcl/control.h"

#include "vcl/element.h"
#include "vcl/form.h"

#include <cstdint>

using emscripten::val;

namespace vcl {

namespace {

// The key by which the page's listeners find the control or form an element belongs to.
String keyOf(const TWinControl *control)
{
    return IntToStr(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(control)));
}

} // namespace

String FontFamilyOf(const String &Face)
{
    // The faces of the description are Windows' own; no font is fetched for them.
    return u"\"" + Face + u"\", \"Microsoft Sans Serif\", \"Liberation Sans\", Arial, sans-serif";
}

String FontSizeOf(int Points)
{
    // Where the browser enlarges text alone, the window is scaled with it instead (TFormScreen),
    // its text drawn at the designed size within: --vcl-text takes the browser's factor back.
    return u"calc(" + IntToStr((Points * 96 + 36) / 72) + u"px * var(--vcl-text, 1))";
}

void SetElementFont(const val &Element, const String &Face, int Points)
{
    SetElementStyle(Element, "fontFamily", FontFamilyOf(Face));
    SetElementStyle(Element, "fontSize", FontSizeOf(Points));
}

TWinControl::~TWinControl()
{
    if (!m_element.isUndefined())
        m_element.call<void>("remove");
}

void TWinControl::CreateControl(TForm *form, const char *tag, const char *classes)
{
    m_form = form;
    m_element = CreateElement(tag, classes);
    SetElementAttribute(m_element, "data-vcl", keyOf(this));
    form->AddControl(this);
}

void TWinControl::CreateFormElement(const char *classes)
{
    m_form = static_cast<TForm *>(this);
    m_element = CreateElement("div", classes);
    SetElementAttribute(m_element, "data-vcl-form", keyOf(this));
}

void TWinControl::SetName(const String &Name)
{
    m_name = Name;
    SetElementProperty(m_element, "id", Name);
}

void TWinControl::SetBounds(int Left, int Top, int Width, int Height)
{
    PlaceElement(m_element, Left, Top, Width, Height);
}

void TWinControl::SetFont(const String &Face, int Points)
{
    SetElementFont(m_element, Face, Points);
}

void TWinControl::SetHint(const String &Hint)
{
    m_hint = Hint;
    if (Hint.empty())
        RemoveElementAttribute(m_element, "aria-description");
    else
        SetElementAttribute(m_element, "aria-description", Hint);
}

void TWinControl::SetAccessibleName(const String &Name)
{
    SetElementAttribute(m_element, "aria-label", Name);
}

bool TWinControl::IsLive() const
{
    return !m_element["disabled"].as<bool>() && m_element["isConnected"].as<bool>() &&
           m_element.call<val>("getClientRects")["length"].as<int>() > 0;
}

} // namespace vcl
