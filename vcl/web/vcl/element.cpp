// The writes to the page that making a form needs, each one call into the page.
#include "vcl/element.h"

using emscripten::EM_VAL;
using emscripten::val;

namespace {

enum class Write { Property, Attribute, Style };

} // namespace

// The page's side, in element.js.
extern "C" {
EM_VAL vcl_element_create(const char *tag, const char *classes);
void vcl_element_write(EM_VAL handle, int how, const char *name, const char16_t *text, int length);
void vcl_element_remove_attribute(EM_VAL handle, const char *name);
void vcl_element_place(EM_VAL handle, int moved, int left, int top, int width, int height);
void vcl_element_append(EM_VAL parent, EM_VAL child);
}

namespace vcl {

namespace {

void write(const val &element, Write how, const char *name, std::u16string_view text)
{
    vcl_element_write(element.as_handle(), static_cast<int>(how), name, text.data(),
                      static_cast<int>(text.size()));
}

} // namespace

val CreateElement(const char *Tag, const char *Classes)
{
    return val::take_ownership(vcl_element_create(Tag, Classes));
}

void SetElementProperty(const val &Element, const char *Name, std::u16string_view Text)
{
    write(Element, Write::Property, Name, Text);
}

void SetElementAttribute(const val &Element, const char *Name, std::u16string_view Text)
{
    write(Element, Write::Attribute, Name, Text);
}

void RemoveElementAttribute(const val &Element, const char *Name)
{
    vcl_element_remove_attribute(Element.as_handle(), Name);
}

void SetElementStyle(const val &Element, const char *Name, std::u16string_view Text)
{
    write(Element, Write::Style, Name, Text);
}

void PlaceElement(const val &Element, int Left, int Top, int Width, int Height)
{
    vcl_element_place(Element.as_handle(), 1, Left, Top, Width, Height);
}

void SizeElement(const val &Element, int Width, int Height)
{
    vcl_element_place(Element.as_handle(), 0, 0, 0, Width, Height);
}

void AppendElement(const val &Parent, const val &Child)
{
    vcl_element_append(Parent.as_handle(), Child.as_handle());
}

} // namespace vcl
