// A form's input: the page's events that can move the focus, turned into the core's calls.
#include "vcl/forminput.h"

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using emscripten::val;

extern "C" EMSCRIPTEN_KEEPALIVE int vcl_form_input(vcl::TFormInput *input, int event,
                                                   vcl::TWinControl *control, int flag)
{
    return input->PageInput(static_cast<vcl::TInput>(event), control, flag != 0) ? 1 : 0;
}

// The page's side, in forminput.js.
extern "C" {
void vcl_input_install(vcl::TFormInput *input, const char *formKey,
                       const vcl::TFormCore::Swallowing *swallowing);
void vcl_input_uninstall(vcl::TFormInput *input);
void vcl_input_focusing(int focusing);
void vcl_input_later(vcl::TFormInput *input);
}

namespace vcl {

void TFormInput::Install()
{
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&m_form));
    vcl_input_install(this, key.c_str(), &m_core.Swallows());
}

void TFormInput::Uninstall()
{
    vcl_input_uninstall(this);
}

// The page reads the two flags straight from the program's memory, one byte each.
static_assert(sizeof(bool) == 1 && offsetof(TFormCore::Swallowing, mouse) == 0 &&
              offsetof(TFormCore::Swallowing, touch) == 1);

bool TFormInput::PageInput(TInput event, TWinControl *control, bool flag)
{
    switch (event) {
    case TInput::Tab:
        TabInOrder(m_form.TabOrder(), flag);
        return true;
    case TInput::PressBegins:
        // A press aimed at what takes no focus leaves the focus where it is.
        if (control && !(control->TakesFocus() && control->IsLive()))
            control = nullptr;
        break;
    default:
        break;
    }
    return Input(event, control, flag);
}

TFormCore::Control TFormInput::FocusedControl() const
{
    const val active = val::global("document")["activeElement"];
    const auto &controls = m_form.Controls();
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&active](TWinControl *c) { return c->Element() == active; });
    return found == controls.end() ? nullptr : *found;
}

bool TFormInput::IsLive(Control control) const
{
    return WidgetOf(control)->IsLive();
}

TFormCore::Control TFormInput::FirstInTabOrder() const
{
    return FirstLiveIn(m_form.TabOrder());
}

void TFormInput::SetNativeFocus(Control control, TFocusCause cause)
{
    TWinControl *target = WidgetOf(control);
    focusElement(target);
    if (auto *edit = dynamic_cast<TEdit *>(target); edit && TFormCore::SelectsOnEntry(cause))
        edit->SelectAll();
}

void TFormInput::ReturnNativeFocus(Control control)
{
    focusElement(WidgetOf(control));
}

void TFormInput::focusElement(TWinControl *control)
{
    // The entry this makes is the form's own: the page does not report it back.
    vcl_input_focusing(1);
    control->Element().call<void>("focus", val::object());
    vcl_input_focusing(0);
}

void TFormInput::MoveLater()
{
    vcl_input_later(this);
}

void TFormInput::TellFocus(Control /*control*/)
{
    // The browser tells assistive technology of every focus move itself.
}

} // namespace vcl
