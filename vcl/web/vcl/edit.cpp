// A single-line edit field.
#include "vcl/edit.h"

#include "vcl/form.h"

using emscripten::val;

namespace vcl {

TEdit::TEdit(TWinControl *parent)
{
    CreateControl(parent->Form(), "input");
    m_element.set("type", val("text"));
    m_element.set("spellcheck", false);
    m_element.call<void>("setAttribute", val("autocomplete"), val("off"));
    m_element.call<void>("setAttribute", val("autocapitalize"), val("off"));
    m_element["classList"].call<void>("add", val("edit"));
}

String TEdit::Text() const
{
    return m_element["value"].as<String>();
}

void TEdit::SetText(const String &Text)
{
    m_element.set("value", val(Text));
    // The caret at the end of the new text, also where the field has not had the focus yet:
    // the browser would otherwise select the whole text when the field is first entered, even
    // by a press, which places the caret.
    const auto end = static_cast<int>(Text.size());
    m_element.call<void>("setSelectionRange", end, end);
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

void TEdit::DoExit()
{
    if (OnExit)
        OnExit(this);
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
