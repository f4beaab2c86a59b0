// The main window's cases, written once: start state, the table, refusals and conversion
// errors, through the platform's driver.
#include "cases/window_driver.h"

#include "worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using driver::Control;
using driver::Line;

namespace driver {

void PrintTo(const Line &line, std::ostream *out)
{
    *out << '"' << line.text << "\" " << (line.colour.empty() ? "-" : line.colour);
}

} // namespace driver

namespace {

// A window as the program shows it, through the platform's driver.
class Window : public testing::Test
{
protected:
    void SetUp() override
    {
        window = driver::NewWindow();
        ASSERT_TRUE(window->Started()) << "the window did not become active with its focus";
    }

    void press() { window->Press(Control::Button1); }
    void expectColumnsEmpty()
    {
        for (const Control column : {Control::RE, Control::RE2, Control::RE3})
            EXPECT_EQ(window->Lines(column), std::vector<Line>());
    }

    std::unique_ptr<driver::WindowDriver> window;
};

TEST_F(Window, StartState)
{
    EXPECT_EQ(window->Text(Control::FaktorEins), fixture::FactorOne);
    EXPECT_EQ(window->Text(Control::FaktorZwei), fixture::FactorTwo);
    expectColumnsEmpty();
    EXPECT_TRUE(window->HasFocus(Control::FaktorEins));
    EXPECT_EQ(window->Selected(Control::FaktorEins), fixture::FactorOne);
    EXPECT_EQ(window->Caption().rfind("Multiplizieren durch Halbieren und Verdoppeln", 0), 0U)
        << window->Caption();
}

TEST_F(Window, WorkedExample)
{
    press();
    std::vector<Line> halving;
    std::vector<Line> doubling;
    const auto colours = fixture::Lines(fixture::Colours);
    const auto halvingLines = fixture::Lines(fixture::Halving);
    const auto doublingLines = fixture::Lines(fixture::Doubling);
    for (std::size_t row = 0; row < colours.size(); ++row) {
        halving.push_back({halvingLines[row], colours[row]});
        doubling.push_back({doublingLines[row], colours[row]});
    }
    // The sums: black where there is one, and the end of the table.
    const auto sumLines = fixture::Lines(fixture::Sums);
    std::vector<Line> sums;
    std::transform(sumLines.begin(), sumLines.end(), std::back_inserter(sums),
                   [](const std::string &sum) {
                       return sum.empty() ? Line{} : Line{sum, "black"};
                   });
    EXPECT_EQ(window->Lines(Control::RE), halving);
    EXPECT_EQ(window->Lines(Control::RE2), doubling);
    EXPECT_EQ(window->Lines(Control::RE3), sums);
    EXPECT_EQ(window->Text(Control::FaktorEins), fixture::FactorOne);
    EXPECT_TRUE(window->Boxes().empty());
}

TEST_F(Window, FirstFactorOneOrLessEmptiesTheColumns)
{
    press();
    ASSERT_FALSE(window->Lines(Control::RE).empty());
    window->SetText(Control::FaktorEins, "1");
    press();
    expectColumnsEmpty();
    EXPECT_TRUE(window->Boxes().empty());
}

// How the field is left: by Tab (Shift+Tab from the second field), or by a press elsewhere.
struct Refusal
{
    std::string name;
    std::string typed;
    bool firstField;
    bool byKey;
    Control pressed = Control::FaktorEins;
    driver::Pointer pointer = driver::Pointer::Left;
};

void PrintTo(const Refusal &refusal, std::ostream *out)
{
    *out << refusal.name;
}

class Refused : public Window, public testing::WithParamInterface<Refusal>
{};

// Left, the field is refused: a box, the field emptied, the focus kept there, the other field,
// what of it is selected and the table untouched, and the other field's exit not run.
TEST_P(Refused, WhenLeavingTheBoxEmptiesTheFieldAndKeepsTheFocus)
{
    const Refusal &refusal = GetParam();
    if (!window->Takes(refusal.pointer))
        GTEST_SKIP() << "the platform's driver gives no such input";
    press();
    const std::vector<Line> table = window->Lines(Control::RE3);
    const Control field = refusal.firstField ? Control::FaktorEins : Control::FaktorZwei;
    const Control other = refusal.firstField ? Control::FaktorZwei : Control::FaktorEins;
    window->TypeInto(field, refusal.typed);
    const std::string otherText = window->Text(other);
    const std::string otherSelected = window->Selected(other);
    const int otherExits = window->Exits(other);
    if (refusal.byKey)
        window->KeyPress(refusal.firstField ? driver::Key::Tab : driver::Key::Backtab);
    else
        window->Press(refusal.pressed, refusal.pointer);
    const std::vector<driver::Box> boxes = window->Boxes();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes.front().title, window->BoxTitle());
    EXPECT_EQ(boxes.front().text, fixture::Refusal);
    EXPECT_FALSE(boxes.front().errorIcon);
    EXPECT_EQ(window->Text(field), "");
    EXPECT_TRUE(window->HasFocus(field));
    EXPECT_FALSE(window->HasFocus(other));
    EXPECT_EQ(window->Text(other), otherText);
    EXPECT_EQ(window->Selected(other), otherSelected);
    EXPECT_EQ(window->Exits(other), otherExits);
    EXPECT_EQ(window->Lines(Control::RE3), table);
    // The emptied field is refused again when left again.
    window->KeyPress(driver::Key::Tab);
    EXPECT_EQ(window->Boxes().size(), 2U);
    EXPECT_TRUE(window->HasFocus(field));
}

// Every refused text, left from either field by its key and by a click into the other field;
// a touch into the other field; and a click and a touch on every other control that takes the
// focus.
std::vector<Refusal> refusals()
{
    const std::pair<const char *, const char *> texts[] = {
        {"TooLarge", "1001"}, {"Letters", "abc"}, {"TrailingSpace", "12 "}, {"Empty", ""}};
    std::vector<Refusal> all;
    for (const auto &[name, typed] : texts) {
        for (const bool first : {true, false}) {
            const std::string from = std::string(name) + (first ? "" : "InTheSecond");
            const Control other = first ? Control::FaktorZwei : Control::FaktorEins;
            all.push_back({from + "LeftByKey", typed, first, true});
            all.push_back({from + "LeftByAClick", typed, first, false, other});
        }
    }
    all.push_back(
        {"LettersLeftByATouch", "abc", true, false, Control::FaktorZwei, driver::Pointer::Touch});
    all.push_back({"LettersInTheSecondLeftByATouch", "abc", false, false, Control::FaktorEins,
                   driver::Pointer::Touch});
    for (const Control target : {Control::Button1, Control::RE, Control::RE2, Control::RE3}) {
        const std::string on = driver::NameOf(target);
        all.push_back({"ClickOn" + on, "1001", true, false, target});
        all.push_back({"TouchOn" + on, "1001", true, false, target, driver::Pointer::Touch});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Texts, Refused, testing::ValuesIn(refusals()),
                         [](const testing::TestParamInfo<Refusal> &info) {
                             return info.param.name;
                         });

struct Conversion
{
    const char *name;
    const char *first;
    const char *second;
    const char *message;
};

void PrintTo(const Conversion &conversion, std::ostream *out)
{
    *out << conversion.name;
}

class ConversionError : public Window, public testing::WithParamInterface<Conversion>
{};

TEST_P(ConversionError, IsShownInTheErrorBoxWithItsFullStop)
{
    press();
    // The refusal when leaving a field keeps such texts out of a user's reach; the focus is on
    // the button, so the press runs the handler with them.
    window->SetText(Control::FaktorEins, GetParam().first);
    window->SetText(Control::FaktorZwei, GetParam().second);
    press();
    const std::vector<driver::Box> boxes = window->Boxes();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes.front().text, GetParam().message);
    EXPECT_TRUE(boxes.front().errorIcon);
    expectColumnsEmpty();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionError,
    testing::Values(Conversion{"FirstEmpty", "", "24", "'' ist kein gültiger Integerwert."},
                    Conversion{"FirstAsTypedSecondNotRead", " 12 ", "abc",
                               "' 12 ' ist kein gültiger Integerwert."},
                    Conversion{"SecondApostrophesNotDoubled", "149", "it's",
                               "'it's' ist kein gültiger Integerwert."},
                    Conversion{"SecondOutOfRange", "149", "2147483648",
                               "'2147483648' ist kein gültiger Integerwert."}),
    [](const testing::TestParamInfo<Conversion> &info) { return info.param.name; });

// The click handler called as it stands, with texts that no user input brings to it: it empties
// the columns before it reads a field, and raises the conversion error rather than showing it.
struct DirectPress
{
    const char *name;
    const char *first;
    const char *second;
    const char *raised; // nothing raised
};

void PrintTo(const DirectPress &press, std::ostream *out)
{
    *out << press.name;
}

class DirectlyCalledClickHandler : public Window, public testing::WithParamInterface<DirectPress>
{};

TEST_P(DirectlyCalledClickHandler, EmptiesTheColumnsBeforeItReadsTheFields)
{
    ASSERT_EQ(window->CallClickHandler(), std::nullopt);
    ASSERT_FALSE(window->Lines(Control::RE).empty());
    window->SetText(Control::FaktorEins, GetParam().first);
    window->SetText(Control::FaktorZwei, GetParam().second);
    const std::optional<std::string> raised = window->CallClickHandler();
    if (GetParam().raised)
        EXPECT_EQ(raised, GetParam().raised);
    else
        EXPECT_EQ(raised, std::nullopt);
    expectColumnsEmpty();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DirectlyCalledClickHandler,
    testing::Values(
        DirectPress{"FirstNoNumber", "abc", "24", "'abc' ist kein gültiger Integerwert"},
        DirectPress{"SecondEmpty", "149", "", "'' ist kein gültiger Integerwert"},
        DirectPress{"SecondReadAfterAnEmptyTable", "-5", "x", "'x' ist kein gültiger Integerwert"},
        DirectPress{"FirstOne", "1", "24", nullptr}, DirectPress{"FirstZero", "0", "24", nullptr}),
    [](const testing::TestParamInfo<DirectPress> &info) { return info.param.name; });

} // namespace
