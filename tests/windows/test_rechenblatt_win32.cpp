// Tests of the main window on Win32: start state, the table, refusals and conversion errors.
#include "support_win32.h"

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"
#include "worked_example.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// The window as the program shows it, with the focus in its first field.
class Window : public testing::Test
{
protected:
    void SetUp() override
    {
        form.Show(SW_SHOWNORMAL);
        SetForegroundWindow(form.Handle());
        ASSERT_TRUE(processUntil([this] { return GetFocus() == form.Faktor_eins->Handle(); }));
    }

    void press()
    {
        form.FocusControl(form.Button1);
        PostMessageW(form.Button1->Handle(), WM_KEYDOWN, VK_SPACE, 0);
        PostMessageW(form.Button1->Handle(), WM_KEYUP, VK_SPACE, 0);
        processFor(100);
    }

    TRechenblatt form;
};

TEST_F(Window, StartState)
{
    EXPECT_EQ(form.Faktor_eins->Text(), FromUtf8(fixture::FactorOne));
    EXPECT_EQ(form.Faktor_zwei->Text(), FromUtf8(fixture::FactorTwo));
    for (const TRichEdit *column : {form.RE, form.RE2, form.RE3})
        EXPECT_EQ(column->Text(), L"");
    wchar_t caption[256] = {};
    GetWindowTextW(form.Handle(), caption, 256);
    EXPECT_EQ(std::wstring(caption).rfind(L"Multiplizieren durch Halbieren und Verdoppeln", 0), 0U);
}

TEST_F(Window, WorkedExample)
{
    press();
    // A column's text: its lines, each ended by a line break.
    const auto text = [](const char *column) {
        String lines;
        for (const std::string &line : fixture::Lines(column))
            lines += FromUtf8(line) + L"\n";
        return lines;
    };
    EXPECT_EQ(form.RE->Text(), text(fixture::Halving));
    EXPECT_EQ(form.RE2->Text(), text(fixture::Doubling));
    EXPECT_EQ(form.RE3->Text(), text(fixture::Sums));
}

TEST_F(Window, FirstFactorOneOrLessEmptiesTheColumns)
{
    press();
    form.Faktor_eins->SetText(L"1");
    BoxCatcher boxes;
    form.Button1->Click();
    for (const TRichEdit *column : {form.RE, form.RE2, form.RE3})
        EXPECT_EQ(column->Text(), L"");
    EXPECT_TRUE(boxes.boxes.empty());
}

struct Refusal
{
    const char *name;
    const wchar_t *typed;
};

void PrintTo(const Refusal &refusal, std::ostream *out)
{
    *out << refusal.name;
}

class Refused : public Window, public testing::WithParamInterface<Refusal>
{};

TEST_P(Refused, WhenLeavingTheBoxEmptiesTheFieldAndKeepsTheFocus)
{
    form.Faktor_eins->SetText(GetParam().typed);
    BoxCatcher boxes;
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    ASSERT_TRUE(processUntil([&] { return !boxes.boxes.empty(); }));
    processFor(100);
    EXPECT_EQ(boxes.boxes.front().title, L"test_rechenblatt_win32");
    EXPECT_EQ(boxes.boxes.front().text, FromUtf8(fixture::Refusal));
    EXPECT_FALSE(boxes.boxes.front().errorIcon);
    EXPECT_EQ(form.Faktor_eins->Text(), L"");
    EXPECT_EQ(GetFocus(), form.Faktor_eins->Handle());
    EXPECT_EQ(form.Faktor_zwei->Text(), L"24");
}

INSTANTIATE_TEST_SUITE_P(Texts, Refused,
                         testing::Values(Refusal{"TooLarge", L"1001"}, Refusal{"Letters", L"abc"},
                                         Refusal{"TrailingSpace", L"12 "}, Refusal{"Empty", L""}),
                         [](const testing::TestParamInfo<Refusal> &info) {
                             return info.param.name;
                         });

struct Conversion
{
    const char *name;
    const wchar_t *first;
    const wchar_t *second;
    const wchar_t *message;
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
    // The refusal when leaving a field keeps such texts out of a user's reach; the handler is
    // run through the button as the layer runs it.
    form.Faktor_eins->SetText(GetParam().first);
    form.Faktor_zwei->SetText(GetParam().second);
    BoxCatcher boxes;
    form.Button1->Click();
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes.front().text, GetParam().message);
    EXPECT_TRUE(boxes.boxes.front().errorIcon);
    for (const TRichEdit *column : {form.RE, form.RE2, form.RE3})
        EXPECT_EQ(column->Text(), L"");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionError,
    testing::Values(Conversion{"FirstEmpty", L"", L"24", L"'' ist kein g\u00FCltiger Integerwert."},
                    Conversion{"FirstAsTyped", L" 12 ", L"abc",
                               L"' 12 ' ist kein g\u00FCltiger Integerwert."},
                    Conversion{"SecondApostrophes", L"149", L"it's",
                               L"'it's' ist kein g\u00FCltiger Integerwert."},
                    Conversion{"SecondOutOfRange", L"149", L"2147483648",
                               L"'2147483648' ist kein g\u00FCltiger Integerwert."}),
    [](const testing::TestParamInfo<Conversion> &info) { return info.param.name; });

// The click handler called as it stands, with texts that no user input brings to it: it empties
// the columns before it reads a field, and raises the conversion error rather than showing it.
struct DirectPress
{
    const char *name;
    const wchar_t *first;
    const wchar_t *second;
    const wchar_t *raised; // empty: nothing raised
};

void PrintTo(const DirectPress &press, std::ostream *out)
{
    *out << press.name;
}

class DirectlyCalledClickHandler : public Window, public testing::WithParamInterface<DirectPress>
{};

TEST_P(DirectlyCalledClickHandler, EmptiesTheColumnsBeforeItReadsTheFields)
{
    form.Button1Click(form.Button1);
    ASSERT_NE(form.RE->Text(), L"");
    form.Faktor_eins->SetText(GetParam().first);
    form.Faktor_zwei->SetText(GetParam().second);
    std::wstring raised;
    try {
        form.Button1Click(form.Button1);
    } catch (const EConvertError &error) {
        raised = error.Message();
    }
    EXPECT_EQ(raised, GetParam().raised);
    for (const TRichEdit *column : {form.RE, form.RE2, form.RE3})
        EXPECT_EQ(column->Text(), L"");
}

INSTANTIATE_TEST_SUITE_P(Texts, DirectlyCalledClickHandler,
                         testing::Values(DirectPress{"FirstNoNumber", L"abc", L"24",
                                                     L"'abc' ist kein g\u00FCltiger Integerwert"},
                                         DirectPress{"SecondEmpty", L"149", L"",
                                                     L"'' ist kein g\u00FCltiger Integerwert"},
                                         DirectPress{"SecondReadAfterAnEmptyTable", L"-5", L"x",
                                                     L"'x' ist kein g\u00FCltiger Integerwert"},
                                         DirectPress{"FirstOne", L"1", L"24", L""},
                                         DirectPress{"FirstZero", L"0", L"24", L""}),
                         [](const testing::TestParamInfo<DirectPress> &info) {
                             return info.param.name;
                         });

} // namespace
