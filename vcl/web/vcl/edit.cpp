// A single-line edit field.
#include "vcl/edit.h"

#include "vcl/element.h"
#include "vcl/form.h"

using emscripten::val;

namespace vcl {

TEdit::TEdit(TWinControl *parent)
{
    CreateControl(parent->Form(), "input", "control edit");
    SetElementAttribute(m_element, "type", u"text");
    SetElementAttribute(m_element, "spellcheck", u"false");
    SetElementAttribute(m_element, "autocomplete", u"off");
    SetElementAttribute(m_element, "autocapitalize", u"off");
}

String TEdit::Text() const
{
    return m_element["value"].as<String>();
}

void TEdit::SetText(const String &Text)
{
    // Setting the value puts the caret at the end of the new text, and a press into a field
    // not yet entered places it where it was pressed, in every engine.
    SetElementProperty(m_element, "value", Text);
}

void TEdit::SetFocus()
{
    if (!m_form->FocusControl(this))
        return;
    SelectAll();
}

void TEdit::SelectAll()
{
    m_element.call<void>("select");
}

void TEdit::CommitPendingInput()
{
    // The browser commits an input method's composition when the field loses the focus; the
    // focus comes straight back, and the field is the one the form holds.
    if (m_element["vclComposing"].as<bool>()) {
        m_element.call<void>("blur");
        m_element.call<void>("focus", val::object());
    }
}

} // namespace vcl
