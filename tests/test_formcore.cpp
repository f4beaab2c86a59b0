// The form's core against a fake platform: every way to move the focus, with every answer of
// the exit handler, and what the core makes of it.
#include "vcl/core/formcore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

// A form with two fields, a button and a column, as a platform shows them to the core. Moving
// the native focus tells the core that the control was entered, as every platform does.
class FakeForm : public TFormCore::Platform
{
public:
    using Control = TFormCore::Control;
    struct Widget
    {
        std::string name;
        bool field = false;
        bool live = true;
        int exits = 0;
        int clicks = 0;
        bool selected = false;
    };

    FakeForm() { core.Input(TInput::Shown); }

    std::array<Widget, 4> widgets{{{"eins", true}, {"zwei", true}, {"knopf"}, {"spalte"}}};
    Control eins() const { return &widgets[0]; }
    Control zwei() const { return &widgets[1]; }
    Control knopf() const { return &widgets[2]; }
    Control spalte() const { return &widgets[3]; }
    Widget &widget(Control control) { return *static_cast<Widget *>(const_cast<void *>(control)); }
    std::string nameOf(Control control) const
    {
        return control ? static_cast<const Widget *>(control)->name : "none";
    }

    // What the first field's exit handler does.
    std::function<void()> onExitEins;
    Control focused = nullptr;
    bool moveLaterAsked = false;
    Control told = nullptr;
    TFormCore core{*this};

    // The platform moves its focus on its own (another part of the program, assistive
    // technology, the system): the core hears of it as the control is entered.
    void focusNatively(Control control, TFocusCause cause)
    {
        focused = control;
        widget(control).selected = false;
        core.Input(TInput::Entered, control, cause == TFocusCause::Mouse);
    }
    // The platform makes the move it was asked for later, once its own is over.
    void runLater()
    {
        if (std::exchange(moveLaterAsked, false))
            core.Input(TInput::LaterMove);
    }

private:
    Control FocusedControl() const override { return focused; }
    bool HasExit(Control control) const override
    {
        return static_cast<const Widget *>(control)->field;
    }
    bool IsLive(Control control) const override
    {
        return static_cast<const Widget *>(control)->live;
    }
    Control FirstInTabOrder() const override
    {
        const auto first =
            std::find_if(widgets.begin(), widgets.end(), [](const Widget &w) { return w.live; });
        return first == widgets.end() ? nullptr : &*first;
    }
    bool RunExit(Control field) override
    {
        ++widget(field).exits;
        try {
            if (field == eins() && onExitEins)
                onExitEins();
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
    bool RunClick(Control button) override
    {
        if (widget(button).field)
            return false;
        ++widget(button).clicks;
        return true;
    }
    void SetNativeFocus(Control control, TFocusCause cause) override
    {
        focused = control;
        core.Input(TInput::Entered, control, cause == TFocusCause::Mouse);
        widget(control).selected = widget(control).field && TFormCore::SelectsOnEntry(cause);
    }
    void ReturnNativeFocus(Control control) override
    {
        focused = control;
        core.Input(TInput::Entered, control);
    }
    void MoveLater() override { moveLaterAsked = true; }
    void TellFocus(Control control) override { told = control; }
};

enum class Way {
    Tab,          // the form judges the key before the platform moves the focus
    Press,        // a press of a mouse button or a pen
    Touch,        // a touch
    Program,      // the program gives the focus
    Assistive,    // something acts on the target as input would
    Unasked,      // the platform entered the target before the form could judge the move
    UnaskedMouse, // the same, for a press the platform handled itself
};

enum class Exit {
    Accepts,
    Refuses,          // gives the focus back to its own field
    FocusesElsewhere, // gives it to the column
    Throws,
    BoxTakesFocus,    // a box takes the native focus and gives it back: no refusal
    MovesNativeFocus, // moves the platform's focus itself, past the layer: no refusal either
    PressesButton,    // an assistive press arrives while the exit event runs
};

struct Row
{
    const char *name;
    Way way;
    Exit exit;
    // Expected afterwards:
    const char *focus;
    int einsExits;
    bool zweiSelected; // the target, entered: its text selected
    bool swallowed;    // the rest of the press goes nowhere
    const char *told;  // assistive technology told of the focus after a refused later move
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

class Core : public testing::TestWithParam<Row>
{};

TEST_P(Core, MovesFromTheFirstFieldToTheSecond)
{
    const Row row = GetParam();
    FakeForm form;
    ASSERT_EQ(form.focused, form.eins()) << "shown with the focus in the first field";
    ASSERT_TRUE(form.widget(form.eins()).selected);
    bool pressDuringExit = true;
    form.onExitEins = [&] {
        switch (row.exit) {
        case Exit::Accepts:
            break;
        case Exit::Refuses:
            form.core.Input(TInput::Focus, form.eins());
            break;
        case Exit::FocusesElsewhere:
            form.core.Input(TInput::Focus, form.spalte());
            break;
        case Exit::Throws:
            throw std::runtime_error("kaputt");
        case Exit::BoxTakesFocus:
            // The box is no control of the form; the system gives the focus back after it.
            form.focused = nullptr;
            form.focusNatively(form.eins(), TFocusCause::Program);
            break;
        case Exit::PressesButton:
            pressDuringExit = form.core.Input(TInput::Prepare, form.knopf());
            break;
        case Exit::MovesNativeFocus:
            form.focusNatively(form.spalte(), TFocusCause::Program);
            break;
        }
    };

    bool swallowed = false;
    switch (row.way) {
    case Way::Tab:
        form.core.Input(TInput::Tab, form.zwei());
        break;
    case Way::Press:
        swallowed = form.core.Input(TInput::PressBegins, form.zwei());
        break;
    case Way::Touch:
        swallowed = form.core.Input(TInput::PressBegins, form.zwei(), /*flag=*/true); // a touch
        break;
    case Way::Program:
        form.core.Input(TInput::Focus, form.zwei());
        break;
    case Way::Assistive:
        form.core.Input(TInput::Prepare, form.zwei());
        break;
    case Way::Unasked:
        form.focusNatively(form.zwei(), TFocusCause::Program);
        EXPECT_EQ(form.focused, form.eins()) << "turned away at once";
        EXPECT_TRUE(form.moveLaterAsked);
        form.runLater();
        break;
    case Way::UnaskedMouse:
        form.focusNatively(form.zwei(), TFocusCause::Mouse);
        EXPECT_EQ(form.focused, form.eins()) << "turned away at once";
        form.runLater();
        break;
    }

    EXPECT_EQ(form.nameOf(form.focused), row.focus);
    EXPECT_EQ(form.nameOf(form.core.Held()), row.focus) << "the rule holds what the platform has";
    EXPECT_EQ(form.widget(form.eins()).exits, row.einsExits);
    EXPECT_EQ(form.widget(form.zwei()).exits, 0) << "the target never held the focus to leave";
    EXPECT_EQ(form.widget(form.zwei()).selected, row.zweiSelected);
    EXPECT_EQ(swallowed, row.swallowed);
    EXPECT_EQ((row.way == Way::Touch ? form.core.Swallows().touch : form.core.Swallows().mouse),
              row.swallowed)
        << "what follows the press";
    EXPECT_EQ(form.nameOf(form.told), row.told);
    EXPECT_FALSE(form.moveLaterAsked) << "no move is left to make";
    if (row.exit == Exit::PressesButton) {
        EXPECT_FALSE(pressDuringExit) << "no press goes through while an exit event runs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormCore, Core,
    testing::Values(
        Row{"TabAccepted", Way::Tab, Exit::Accepts, "zwei", 1, true, false, "none"},
        Row{"TabRefused", Way::Tab, Exit::Refuses, "eins", 1, false, false, "none"},
        Row{"TabSentElsewhere", Way::Tab, Exit::FocusesElsewhere, "spalte", 1, false, false,
            "none"},
        Row{"TabHandlerThrows", Way::Tab, Exit::Throws, "eins", 1, false, false, "none"},
        Row{"TabPastABox", Way::Tab, Exit::BoxTakesFocus, "zwei", 1, true, false, "none"},
        Row{"TabWhileTheHandlerMovesTheNativeFocus", Way::Tab, Exit::MovesNativeFocus, "zwei", 1,
            true, false, "none"},
        Row{"TabWithAPressDuringTheExit", Way::Tab, Exit::PressesButton, "zwei", 1, true, false,
            "none"},
        Row{"PressAccepted", Way::Press, Exit::Accepts, "zwei", 1, false, false, "none"},
        Row{"PressRefused", Way::Press, Exit::Refuses, "eins", 1, false, true, "none"},
        Row{"PressSentElsewhere", Way::Press, Exit::FocusesElsewhere, "spalte", 1, false, true,
            "none"},
        Row{"PressHandlerThrows", Way::Press, Exit::Throws, "eins", 1, false, true, "none"},
        Row{"TouchAccepted", Way::Touch, Exit::Accepts, "zwei", 1, false, false, "none"},
        Row{"TouchRefused", Way::Touch, Exit::Refuses, "eins", 1, false, true, "none"},
        Row{"ProgramAccepted", Way::Program, Exit::Accepts, "zwei", 1, true, false, "none"},
        Row{"ProgramRefused", Way::Program, Exit::Refuses, "eins", 1, false, false, "none"},
        Row{"ProgramHandlerThrows", Way::Program, Exit::Throws, "eins", 1, false, false, "none"},
        Row{"AssistiveAccepted", Way::Assistive, Exit::Accepts, "zwei", 1, true, false, "none"},
        Row{"AssistiveRefused", Way::Assistive, Exit::Refuses, "eins", 1, false, false, "none"},
        Row{"UnaskedAccepted", Way::Unasked, Exit::Accepts, "zwei", 1, true, false, "none"},
        Row{"UnaskedRefused", Way::Unasked, Exit::Refuses, "eins", 1, false, false, "eins"},
        Row{"UnaskedSentElsewhere", Way::Unasked, Exit::FocusesElsewhere, "spalte", 1, false, false,
            "spalte"},
        Row{"UnaskedHandlerThrows", Way::Unasked, Exit::Throws, "eins", 1, false, false, "eins"},
        // A press the platform handled before the form could judge it places the caret when
        // it is made later: it selects nothing.
        Row{"UnaskedByMouseAccepted", Way::UnaskedMouse, Exit::Accepts, "zwei", 1, false, false,
            "none"}),
    [](const testing::TestParamInfo<Row> &info) { return info.param.name; });

TEST(Core, PressRefusedGoesNowhereUntilItEnds)
{
    FakeForm form;
    form.onExitEins = [&] {
        form.core.Input(TInput::Focus, form.eins());
    };
    ASSERT_TRUE(form.core.Input(TInput::PressBegins, form.zwei()));
    EXPECT_TRUE(form.core.Input(TInput::PressReleased, nullptr, /*flag=*/true)) // held
        << "another button is still down";
    EXPECT_TRUE(form.core.Swallows().mouse) << "a drag with it";
    EXPECT_TRUE(form.core.Input(TInput::PressReleased, nullptr, /*flag=*/false)) // none held
        << "its own release";
    EXPECT_FALSE(form.core.Swallows().mouse) << "over once no button is held";

    // A release that went to a box's own loop: the next move with no button held ends it.
    ASSERT_TRUE(form.core.Input(TInput::PressBegins, form.zwei()));
    form.core.Input(TInput::PointerFree);
    EXPECT_FALSE(form.core.Swallows().mouse);
    EXPECT_FALSE(form.core.Swallows().touch) << "a mouse's press is no touch";
}

TEST(Core, PressOnTheHeldControlOrOnNothingMovesNothing)
{
    FakeForm form;
    form.onExitEins = [&] {
        form.core.Input(TInput::Focus, form.eins());
    };
    EXPECT_FALSE(form.core.Input(TInput::PressBegins, form.eins()));
    EXPECT_FALSE(form.core.Input(TInput::PressBegins, nullptr))
        << "a press on the form's face or a label";
    EXPECT_EQ(form.widget(form.eins()).exits, 0);
}

// Found by planting faults: the focus moved elsewhere between a turned-away entry and its
// later move leaves nothing to make.
TEST(Core, TurnedAwayMoveIsDroppedWhenTheFocusMovedMeanwhile)
{
    FakeForm form;
    form.focusNatively(form.zwei(), TFocusCause::Program);
    ASSERT_TRUE(form.moveLaterAsked);
    form.core.Input(TInput::Focus, form.spalte());
    ASSERT_EQ(form.focused, form.spalte());
    form.runLater();
    EXPECT_EQ(form.focused, form.spalte());
    EXPECT_EQ(form.widget(form.eins()).exits, 1) << "only the program's move ran the exit";
}

TEST(Core, TurnedAwayMoveIsDroppedWhenItsControlGoesAway)
{
    FakeForm form;
    form.focusNatively(form.zwei(), TFocusCause::Program);
    form.core.Input(TInput::Gone, form.zwei());
    form.runLater();
    EXPECT_EQ(form.focused, form.eins());
    EXPECT_EQ(form.widget(form.eins()).exits, 0);
}

TEST(Core, OnlyALiveFieldGuardsItsExit)
{
    FakeForm form;
    form.widget(form.eins()).live = false;
    form.focusNatively(form.zwei(), TFocusCause::Program);
    EXPECT_FALSE(form.moveLaterAsked) << "a disabled field cannot be left the proper way";
    EXPECT_EQ(form.focused, form.zwei());
    EXPECT_TRUE(form.widget(form.zwei()).selected) << "entered as the program enters it";
}

// Input from outside waits only where an exit event must run before it: from a field to
// another control, not within a control, not from a control without one, not while one runs.
TEST(Core, InputRunsExitOnlyWhenLeavingAFieldForAnotherControl)
{
    FakeForm form;
    EXPECT_TRUE(form.core.InputRunsExit(form.zwei()));
    EXPECT_TRUE(form.core.InputRunsExit(form.knopf()));
    EXPECT_FALSE(form.core.InputRunsExit(form.eins())) << "the field itself";
    EXPECT_FALSE(form.core.InputRunsExit(nullptr));
    bool whileExiting = true;
    form.onExitEins = [&] {
        whileExiting = form.core.InputRunsExit(form.knopf());
    };
    form.core.Input(TInput::Focus, form.spalte());
    EXPECT_FALSE(whileExiting) << "an exit event is running already";
    EXPECT_FALSE(form.core.InputRunsExit(form.zwei())) << "the column has no exit event";
}

// A click by any input takes the focus first, through the exit event, as a press does; only a
// click whose move went through runs the click event, and a field is clicked by nothing.
TEST(Core, ClickRunsOnlyOnceTheFocusIsOnTheButton)
{
    struct ClickRow
    {
        const char *name;
        Exit exit;
        bool clicked;
        const char *focus;
    };
    const ClickRow rows[] = {
        {"accepted", Exit::Accepts, true, "knopf"},
        {"refused", Exit::Refuses, false, "eins"},
        {"sent elsewhere", Exit::FocusesElsewhere, false, "spalte"},
        {"thrown", Exit::Throws, false, "eins"},
    };
    for (const ClickRow &row : rows) {
        FakeForm form;
        form.onExitEins = [&] {
            if (row.exit == Exit::Refuses)
                form.core.Input(TInput::Focus, form.eins());
            else if (row.exit == Exit::FocusesElsewhere)
                form.core.Input(TInput::Focus, form.spalte());
            else if (row.exit == Exit::Throws)
                throw std::runtime_error("kaputt");
        };
        EXPECT_EQ(form.core.Input(TInput::Click, form.knopf()), row.clicked) << row.name;
        EXPECT_EQ(form.widget(form.knopf()).clicks, row.clicked ? 1 : 0) << row.name;
        EXPECT_EQ(form.nameOf(form.focused), row.focus) << row.name;
        EXPECT_EQ(form.widget(form.eins()).exits, 1) << row.name;
        // The button holds the focus now: a second click runs no exit event.
        if (row.clicked) {
            EXPECT_TRUE(form.core.Input(TInput::Click, form.knopf()));
            EXPECT_EQ(form.widget(form.knopf()).clicks, 2);
            EXPECT_EQ(form.widget(form.eins()).exits, 1);
        }
    }
    FakeForm form;
    bool clickedDuringExit = true;
    form.onExitEins = [&] {
        clickedDuringExit = form.core.Input(TInput::Click, form.knopf());
    };
    form.core.Input(TInput::Focus, form.spalte());
    EXPECT_FALSE(clickedDuringExit) << "no click goes through while an exit event runs";
    EXPECT_EQ(form.widget(form.knopf()).clicks, 0);
    EXPECT_FALSE(form.core.Input(TInput::Click, form.zwei())) << "a field is no button";
    EXPECT_EQ(form.widget(form.zwei()).clicks, 0);
    EXPECT_FALSE(form.core.Input(TInput::Click, nullptr));
}

// Tab to a target moves there through the exit event; a platform that moves by its own order
// (no target) is asked to, and a move it could not make leaves the key to the platform.
TEST(Core, TabWithoutTargetIsThePlatformsOwnMove)
{
    FakeForm form;
    EXPECT_FALSE(form.core.Input(TInput::Tab, nullptr)) << "the fake makes no move of its own";
    EXPECT_EQ(form.widget(form.eins()).exits, 1) << "the exit ran before the platform's move";
    EXPECT_EQ(form.focused, form.eins());
    form.onExitEins = [&] {
        form.core.Input(TInput::Focus, form.eins());
    };
    EXPECT_TRUE(form.core.Input(TInput::Tab, form.zwei())) << "abandoned: the key is used up";
    EXPECT_EQ(form.focused, form.eins());
}

TEST(Core, ShownFocusesTheFirstLiveControlInTabOrder)
{
    FakeForm form;
    EXPECT_EQ(form.focused, form.eins());
    EXPECT_EQ(form.widget(form.eins()).exits, 0);
    // Shown again, the focus stays where it is.
    form.core.Input(TInput::Focus, form.knopf());
    form.core.Input(TInput::Shown);
    EXPECT_EQ(form.focused, form.knopf());
}

} // namespace
