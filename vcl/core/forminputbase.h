// What every platform's form input shares: the core it feeds, the requests it passes on, the
// exit and click events it runs and the move by Tab.
#pragma once

#include "vcl/core/formcore.h"
#include "vcl/core/handler.h"
#include "vcl/core/taborder.h"

#include <algorithm>

namespace vcl {

// The base of a platform's TFormInput, which turns its native input into the core's calls and
// implements the rest of TFormCore::Platform. Widget is the platform's control class, Edit its
// field class, with CommitPendingInput() and DoExit(), and Button its button class, with
// DoClick(); the platform's forminput.h includes its edit.h and button.h, since the events
// below are run on them.
template <class Widget, class Edit, class Button>
class TFormInputBase : protected TFormCore::Platform
{
public:
    TFormInputBase(const TFormInputBase &) = delete;
    TFormInputBase &operator=(const TFormInputBase &) = delete;

    // One piece of input of the kind Kind for Control, into the core.
    bool Input(TInput Kind, Widget *Control = nullptr, bool Flag = false)
    {
        return m_core.Input(Kind, Control, Flag);
    }
    // The program's and assistive technology's requests.
    bool FocusControl(Widget *Control) { return Input(TInput::Focus, Control); }
    bool PrepareInput(Widget *Control) { return Input(TInput::Prepare, Control); }
    // A click of the button Control by any input.
    bool Click(Widget *Control) { return Input(TInput::Click, Control); }
    // The form is shown.
    void Shown() { Input(TInput::Shown); }
    // The control that holds the focus as the rule let it in.
    Widget *HeldControl() const { return WidgetOf(m_core.Held()); }

protected:
    using Control = TFormCore::Control;

    TFormInputBase() = default;
    ~TFormInputBase() = default;

    static Widget *WidgetOf(Control control)
    {
        return static_cast<Widget *>(const_cast<void *>(control));
    }

    // A field is the control with an exit event, on every platform.
    bool HasExit(Control control) const final
    {
        return dynamic_cast<const Edit *>(WidgetOf(control)) != nullptr;
    }

    bool RunExit(Control field) final
    {
        auto *edit = static_cast<Edit *>(WidgetOf(field));
        // What an input method still holds pending was typed into this field: the check sees
        // it, and it can follow the focus nowhere else.
        edit->CommitPendingInput();
        return CallHandler([edit] { edit->DoExit(); });
    }

    bool RunClick(Control control) final
    {
        auto *button = dynamic_cast<Button *>(WidgetOf(control));
        if (!button)
            return false;
        CallHandler([button] { button->DoClick(); });
        return true;
    }

    // For a platform that keeps the tab order itself: the first live control in order.
    template <class Order> Control FirstLiveIn(const Order &order) const
    {
        const auto first = std::find_if(order.begin(), order.end(),
                                        [this](Widget *control) { return IsLive(control); });
        return first == order.end() ? nullptr : *first;
    }

    // Tab (Shift+Tab: backward) from the control that holds the platform's focus to the next
    // live one in order, through the rule.
    template <class Order> void TabInOrder(const Order &order, bool backward)
    {
        Widget *target = NextInTabOrder(order, WidgetOf(FocusedControl()), backward,
                                        [this](const Widget *control) { return IsLive(control); });
        if (target)
            Input(TInput::Tab, target, backward);
    }

    TFormCore m_core{*this};
};

} // namespace vcl
