// The writes to the page that making a form needs, each one call into the page.
#include "vcl/element.h"

#include <emscripten.h>

using emscripten::EM_VAL;
using emscripten::val;

namespace {

enum class Write { Property, Attribute, Style };

} // namespace

// clang-format off
EM_JS(EM_VAL, vcl_element_create, (const char *tag, const char *classes), {
    const element = document.createElement(UTF8ToString(tag));
    element.className = UTF8ToString(classes);
    return Emval.toHandle(element);
});

// The text is read unit by unit, with its length: any UTF-16, a zero or a lone surrogate
// included, arrives as it is.
EM_JS(void, vcl_element_write, (EM_VAL handle, int how, const char *name, const char16_t *text,
                                int length), {
    const element = Emval.toValue(handle);
    const first = text >> 1;
    let value = "";
    for (let i = 0; i < length; i += 4096)
        value += String.fromCharCode.apply(null, HEAPU16.subarray(first + i, first + Math.min(length, i + 4096)));
    const key = UTF8ToString(name);
    if (how === 0)
        element[key] = value;
    else if (how === 1)
        element.setAttribute(key, value);
    else
        element.style[key] = value;
});

EM_JS(void, vcl_element_remove_attribute, (EM_VAL handle, const char *name), {
    Emval.toValue(handle).removeAttribute(UTF8ToString(name));
});

EM_JS(void, vcl_element_place, (EM_VAL handle, int moved, int left, int top, int width,
                                int height), {
    const style = Emval.toValue(handle).style;
    if (moved) {
        style.left = left + 'px';
        style.top = top + 'px';
    }
    style.width = width + 'px';
    style.height = height + 'px';
});

EM_JS(void, vcl_element_append, (EM_VAL parent, EM_VAL child), {
    Emval.toValue(parent).appendChild(Emval.toValue(child));
});
// clang-format on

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
