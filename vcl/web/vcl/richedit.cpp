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
    if (Text.empty())
        line.call<void>("appendChild", document.call<val>("createElement", val("br")));
    else
        line.set("textContent", val(Text));
    // What the line means is read with it, after its text, as text of its own that the page's
    // style hides from view, selection and copy: an engine leaves alternative text of the style
    // out of a text box's text, so only real text reaches every screen reader.
    const String remark = LineRemark ? LineRemark(Text, m_color) : String();
    if (!remark.empty()) {
        val told = document.call<val>("createElement", val("span"));
        told.set("className", val("remark"));
        // Not a place to type in an editable column.
        told.call<void>("setAttribute", val("contenteditable"), val("false"));
        told.set("textContent", val(RemarkSuffix(Text, remark)));
        // On an empty line, before the break that gives the line its height.
        line.call<void>("insertBefore", told, Text.empty() ? line["firstChild"] : val::null());
    }
    m_element.call<void>("appendChild", line);
    // Entered next, the column has its caret after this line, as typing goes on there.
    m_element.set("vclCaret", val::null());
    if (document["activeElement"] == m_element) {
        // The caret ends after the line, as typing goes on there.
        val selection = val::global("window").call<val>("getSelection");
        selection.call<void>("selectAllChildren", m_element);
        selection.call<void>("collapseToEnd");
    }
}

String TRichEdit::Text() const
{
    // A line's remark is not its text.
    String text;
    val lines = m_element["childNodes"];
    const int count = lines["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += u'\n';
        val parts = lines[i]["childNodes"];
        const int length = parts["length"].as<int>();
        for (int j = 0; j < length; ++j) {
            val part = parts[j];
            val classes = part["classList"];
            if (classes.isUndefined() || !classes.call<bool>("contains", val("remark")))
                text += part["textContent"].as<String>();
        }
    }
    return text;
}

} // namespace vcl
