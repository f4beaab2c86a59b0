// The writes to the page that making a form needs, each one call into the page.
#pragma once

#include <emscripten/val.h>

#include <string_view>

namespace vcl {

// Each of these is a single call, with the text passed as it is in memory: making a form
// writes some hundred names, texts and styles, and through one value per name and text the
// start took several times as long.

// A new element with the tag and the classes (separated by spaces), not yet on the page.
emscripten::val CreateElement(const char *Tag, const char *Classes);
// The element's property of the name set to the text.
void SetElementProperty(const emscripten::val &Element, const char *Name, std::u16string_view Text);
// The attribute of the name set to the text.
void SetElementAttribute(const emscripten::val &Element, const char *Name,
                         std::u16string_view Text);
void RemoveElementAttribute(const emscripten::val &Element, const char *Name);
// The property of the element's inline style (a CSS property in camel case) set to the text.
void SetElementStyle(const emscripten::val &Element, const char *Name, std::u16string_view Text);
// The element's rectangle, in CSS pixels.
void PlaceElement(const emscripten::val &Element, int Left, int Top, int Width, int Height);
// The element's size, in CSS pixels.
void SizeElement(const emscripten::val &Element, int Width, int Height);
// The child as the parent's last.
void AppendElement(const emscripten::val &Parent, const emscripten::val &Child);

} // namespace vcl
