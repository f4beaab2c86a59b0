// A multi-line text column with coloured lines.
#include "vcl/richedit.h"

#include <cstdio>

using emscripten::val;

namespace vcl {

namespace {

std::string cssColour(TColor colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02lx%02lx%02lx", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

} // namespace

TRichEdit::TRichEdit(TWinControl *parent)
{
    CreateControl(parent->Form(), "div");
    m_element["classList"].call<void>("add", val("richedit"));
    m_element.call<void>("setAttribute", val("role"), val("textbox"));
    m_element.call<void>("setAttribute", val("aria-multiline"), val("true"));
    m_element.set("tabIndex", 0);
    SetReadOnly(false);
}

void TRichEdit::SetReadOnly(bool ReadOnly)
{
    // Text that comes in by paste or drop loses its formatting: it is the user's own line.
    m_element.call<void>("setAttribute", val("contenteditable"),
                         val(ReadOnly ? "false" : "plaintext-only"));
    m_element.call<void>("setAttribute", val("aria-readonly"), val(ReadOnly ? "true" : "false"));
}

void TRichEdit::Clear()
{
    m_element.call<void>("replaceChildren");
}

void TRichEdit::SetSelColor(TColor Color)
{
    m_color = Color;
}

void TRichEdit::AddLine(const String &Text)
{
    val document = val::global("document");
    val line = document.call<val>("createElement", val("div"));
    line["style"].set("color", cssColour(m_color));
    if (Text.empty())
        line.call<void>("appendChild", document.call<val>("createElement", val("br")));
    else
        line.set("textContent", val(Text));
    m_element.call<void>("appendChild", line);
    if (document["activeElement"] == m_element) {
        // The caret ends after the line, as typing goes on there.
        val selection = val::global("window").call<val>("getSelection");
        selection.call<void>("selectAllChildren", m_element);
        selection.call<void>("collapseToEnd");
    }
}

String TRichEdit::Text() const
{
    String text;
    val lines = m_element["childNodes"];
    const int count = lines["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += u'\n';
        text += lines[i]["textContent"].as<String>();
    }
    return text;
}

} // namespace vcl
