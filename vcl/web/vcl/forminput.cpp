// A form's input: the page's events that can move the focus, turned into the core's calls.
#include "vcl/forminput.h"

#include "vcl/button.h"
#include "vcl/core/handler.h"
#include "vcl/core/taborder.h"
#include "vcl/edit.h"
#include "vcl/form.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

using emscripten::val;

namespace vcl {

namespace {

TWinControl *widgetOf(TFormCore::Control control)
{
    return static_cast<TWinControl *>(const_cast<void *>(control));
}

} // namespace

} // namespace vcl

extern "C" EMSCRIPTEN_KEEPALIVE int vcl_form_input(vcl::TFormInput *input, int event,
                                                   vcl::TWinControl *control, int flag)
{
    return input->Input(static_cast<vcl::TFormInput::Event>(event), control, flag != 0) ? 1 : 0;
}

// The listeners. A call that opens a box suspends the program until the box is closed; the
// listener then finds Module.vclBox set and takes the event as used up: the program goes on
// with it once the box is closed.
// clang-format off
EM_JS(void, vcl_input_install, (vcl::TFormInput *input, const char *formKey), {
    const form = document.querySelector('[data-vcl-form="' + UTF8ToString(formKey) + '"]');
    const E = {Tab: 1, Enter: 2, Press: 3, Release: 4, Free: 5, Swallowed: 6, Click: 7,
               Entered: 8, Prepare: 9, Later: 10};
    const controlOf = node => {
        const el = node && node.closest ? node.closest('[data-vcl]') : null;
        return el && form.contains(el) ? el : null;
    };
    // The answer, or null when the call opened a box and the program waits for it.
    const ask = (event, el, flag) => {
        const answer = Module._vcl_form_input(input, event, el ? Number(el.dataset.vcl) : 0,
                                              flag ? 1 : 0);
        return Module.vclBox ? null : answer !== 0;
    };
    // Whether the event is used up: it is while a box it opened is open.
    const call = (event, el, flag) => ask(event, el, flag) !== false;
    // While a box is open the window takes no input: what is aimed at it goes nowhere, the
    // rest of a press that opened the box included.
    const boxOpen = e => {
        if (!Module.vclBox)
            return false;
        if (form.contains(e.target))
            e.preventDefault();
        return true;
    };
    const touch = e => e.pointerType === 'touch' ||
                       !!(e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents);
    // Whether the rest of the last press of a mouse and of a touch goes nowhere, as the form
    // answered at its start: the page answers the rest itself, so that a press crosses into the
    // program once (twice for a button's click), and a move of a free pointer not at all. null:
    // not known here (the press opened a box, and the program answered once it was closed).
    const swallowing = {mouse: false, touch: false};
    const kind = isTouch => isTouch ? 'touch' : 'mouse';
    const swallows = (el, isTouch) => {
        if (swallowing[kind(isTouch)] === null)
            swallowing[kind(isTouch)] = ask(E.Swallowed, el, isTouch);
        return swallowing[kind(isTouch)] !== false;
    };
    let releaseSwallowed = false;
    const on = [
        [form, 'keydown', e => {
            if (boxOpen(e) || e.ctrlKey || e.altKey || e.metaKey)
                return;
            const el = controlOf(e.target);
            // WebKit sends Shift+Tab with the key "Unidentified"; every engine sends the code.
            if ((e.key === 'Tab' || e.code === 'Tab') && !e.isComposing) {
                e.preventDefault();
                call(E.Tab, el, e.shiftKey);
            } else if (e.key === 'Enter' && !e.shiftKey && !e.isComposing && el &&
                       el.tagName === 'BUTTON') {
                e.preventDefault();
                call(E.Enter, el, false);
            }
        }],
        [document, 'pointerdown', e => {
            if (boxOpen(e))
                return;
            const el = controlOf(e.target);
            const swallowed = ask(E.Press, el, touch(e));
            swallowing[kind(touch(e))] = swallowed;
            if (swallowed !== false)
                e.preventDefault();
        }],
        [document, 'mousedown', e => {
            if (boxOpen(e))
                return;
            // A press aimed at nothing that takes the focus leaves the focus where it is.
            const el = controlOf(e.target);
            if (!el || el.classList.contains('label') || swallows(el, touch(e)))
                e.preventDefault();
        }],
        [document, 'pointerup', e => {
            if (boxOpen(e) || touch(e))
                return;
            // A release ends a press that went nowhere, in the form too; the rest of one that
            // went somewhere needs no word.
            releaseSwallowed = false;
            if (swallowing.mouse !== false) {
                releaseSwallowed = call(E.Release, controlOf(e.target), e.buttons !== 0);
                swallowing.mouse = e.buttons !== 0 && releaseSwallowed ? true : false;
            }
            if (releaseSwallowed)
                e.preventDefault();
        }],
        [document, 'pointermove', e => {
            if (!Module.vclBox && e.buttons === 0 && !touch(e) && swallowing.mouse !== false) {
                call(E.Free, null, false);
                swallowing.mouse = false;
            }
        }],
        [document, 'click', e => {
            if (boxOpen(e))
                return;
            const el = controlOf(e.target);
            // A pointer's click follows its press; a click with no pointer (Space, assistive
            // technology, another script) is a press of its own.
            const swallowed = touch(e) ? swallows(el, true)
                                       : e.detail > 0 ? releaseSwallowed : false;
            releaseSwallowed = false;
            if (swallowed) {
                e.preventDefault();
                e.stopPropagation();
            } else if (el && el.tagName === 'BUTTON') {
                call(E.Click, el, false);
            }
        }],
        [document, 'dblclick', e => {
            if (!boxOpen(e) && swallows(controlOf(e.target), touch(e)))
                e.preventDefault();
        }],
        [document, 'contextmenu', e => {
            if (!boxOpen(e) && swallows(controlOf(e.target), touch(e)))
                e.preventDefault();
        }],
        [document, 'focusin', e => {
            // An entry the form made itself is known to it already.
            const el = controlOf(e.target);
            if (!Module.vclBox && el && !Module.vclFocusing)
                call(E.Entered, el, false);
        }],
        [form, 'beforeinput', e => {
            const el = controlOf(e.target);
            // The edit goes on only where the focus could be moved to its control first.
            if (boxOpen(e) || (el && document.activeElement !== el && ask(E.Prepare, el) !== true))
                e.preventDefault();
        }],
        [form, 'dragover', e => {
            if (e.target.tagName === 'INPUT') {
                e.preventDefault();
                e.dataTransfer.dropEffect = 'none';
            }
        }],
        [form, 'drop', e => {
            if (e.target.tagName === 'INPUT')
                e.preventDefault();
        }],
        [form, 'compositionstart', e => { e.target.vclComposing = true; }],
        [form, 'compositionend', e => { e.target.vclComposing = false; }],
    ];
    for (const item of on)
        item[0].addEventListener(item[1], item[2], true);
    Module.vclInputs = Module.vclInputs || {};
    Module.vclInputs[input] = {
        remove: () => {
            for (const item of on)
                item[0].removeEventListener(item[1], item[2], true);
        },
        later: () => setTimeout(function later() {
            if (!Module.vclInputs[input])
                return;
            if (Module.vclBox)
                Module.vclAfterBox.push(later);
            else
                call(E.Later, null, false);
        }, 0),
    };
});

EM_JS(void, vcl_input_uninstall, (vcl::TFormInput *input), {
    if (Module.vclInputs && Module.vclInputs[input]) {
        Module.vclInputs[input].remove();
        delete Module.vclInputs[input];
    }
});

EM_JS(void, vcl_input_focusing, (int focusing), { Module.vclFocusing = focusing !== 0; });

EM_JS(void, vcl_input_later, (vcl::TFormInput *input), {
    Module.vclInputs[input].later();
});
// clang-format on

namespace vcl {

void TFormInput::Install()
{
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&m_form));
    vcl_input_install(this, key.c_str());
}

void TFormInput::Uninstall()
{
    vcl_input_uninstall(this);
}

bool TFormInput::Input(Event event, TWinControl *control, bool flag)
{
    switch (event) {
    case TabKey:
        moveByTab(flag);
        return true;
    case EnterKey:
    case ButtonClicked:
        if (auto *button = dynamic_cast<TButton *>(control))
            button->Click();
        return true;
    case PressBegins: {
        // A press of any pointer moves the focus to the pressed control through the exit rule;
        // a refused move takes the whole press with it.
        TWinControl *target =
            control && control->TakesFocus() && control->IsLive() ? control : nullptr;
        return m_core.PressBegins(target, flag ? TPointer::Touch : TPointer::Mouse);
    }
    case PressReleased:
        return m_core.PressReleased(flag);
    case PointerFree:
        m_core.PointerFree();
        return false;
    case PressSwallowed:
        return m_core.Swallows(flag ? TPointer::Touch : TPointer::Mouse);
    case ControlEntered:
        return m_core.ControlEntered(control, TFocusCause::Program);
    case PrepareEdit:
        return m_core.PrepareInput(control);
    case LaterMove:
        m_core.MakeTurnedAwayMove();
        return true;
    }
    return false;
}

TWinControl *TFormInput::HeldControl() const
{
    return widgetOf(m_core.Held());
}

TFormCore::Control TFormInput::FocusedControl() const
{
    const val active = val::global("document")["activeElement"];
    const auto &controls = m_form.Controls();
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&active](TWinControl *c) { return c->Element() == active; });
    return found == controls.end() ? nullptr : *found;
}

bool TFormInput::HasExit(Control control) const
{
    return dynamic_cast<TEdit *>(widgetOf(control)) != nullptr;
}

bool TFormInput::IsLive(Control control) const
{
    return widgetOf(control)->IsLive();
}

TFormCore::Control TFormInput::FirstInTabOrder() const
{
    const auto &order = m_form.TabOrder();
    const auto first = std::find_if(order.begin(), order.end(),
                                    [this](TWinControl *control) { return IsLive(control); });
    return first == order.end() ? nullptr : *first;
}

bool TFormInput::RunExit(Control field)
{
    auto *edit = dynamic_cast<TEdit *>(widgetOf(field));
    // What an input method still holds pending was typed into this field: the check sees it.
    edit->CommitPendingInput();
    return CallHandler([edit] { edit->DoExit(); });
}

void TFormInput::SetNativeFocus(Control control, TFocusCause cause)
{
    TWinControl *target = widgetOf(control);
    focusElement(target);
    if (auto *edit = dynamic_cast<TEdit *>(target); edit && TFocusRule::SelectsOnEntry(cause))
        edit->SelectAll();
}

void TFormInput::ReturnNativeFocus(Control control)
{
    focusElement(widgetOf(control));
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

TWinControl *TFormInput::nextInTabOrder(TWinControl *from, bool backward) const
{
    return NextInTabOrder(m_form.TabOrder(), from, backward,
                          [this](const TWinControl *control) { return IsLive(control); });
}

void TFormInput::moveByTab(bool backward)
{
    TWinControl *from = widgetOf(FocusedControl());
    TWinControl *target = nextInTabOrder(from, backward);
    if (!target)
        return;
    m_core.Rule().Move(target, [&] {
        SetNativeFocus(target, backward ? TFocusCause::Backtab : TFocusCause::Tab);
    });
}

} // namespace vcl
