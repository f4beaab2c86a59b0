// A multi-line text column with coloured lines.
#include "vcl/richedit.h"

#include "vcl/core/columncolours.h"
#include "vcl/core/spokenlines.h"
#include "vcl/element.h"

#include <cstdio>

using emscripten::val;

// The page's side, in richedit.js.
extern "C" void vcl_richedit_install(emscripten::EM_VAL column);

namespace vcl {

namespace {

std::string cssColour(TColor colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return text;
}

} // namespace

TRichEdit::TRichEdit(TWinControl *parent)
{
    CreateControl(parent->Form(), "div", "control richedit");
    SetElementAttribute(m_element, "role", u"textbox");
    SetElementAttribute(m_element, "aria-multiline", u"true");
    SetElementAttribute(m_element, "tabindex", u"0");
    vcl_richedit_install(m_element.as_handle());
    SetReadOnly(false);
}

void TRichEdit::SetReadOnly(bool ReadOnly)
{
    // Text that comes in by paste or drop loses its formatting: it is the user's own line.
    SetElementAttribute(m_element, "contenteditable", ReadOnly ? u"false" : u"plaintext-only");
    SetElementAttribute(m_element, "aria-readonly", ReadOnly ? u"true" : u"false");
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
    // In forced colours the page's style gives it the theme's colour for what it is.
    if (ThemeLine(m_color) == TThemeLine::Distinct)
        line.set("className", val("distinct"));
    // What the line means is read with it, after its text; the page's style makes it text that
    // only assistive technology has.
    const String remark = LineRemark ? LineRemark(Text, m_color) : String();
    if (!remark.empty())
        line.call<void>("setAttribute", val("data-remark"), val(RemarkSuffix(Text, remark)));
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
