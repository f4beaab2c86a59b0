// The message boxes' text rules: the full stop, the "%s" of a format, the title from a file name.
#include "vcl/core/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace vcl;

namespace {

// Runs three text functions, TextWithFullStop, FormatText and TitleText, over tables of inputs and
// exact expected results. Each group has a fixture, one test body and a table, and gtest runs the
// body once per row, with no state carried between rows. The full stop and title tables share one
// row type because both turn a single string into another; the format rows also need an argument.
struct Case
{
    const char *name;
    std::u16string in;
    std::u16string out;
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter, so a failing
// row is reported by its name.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class FullStop : public testing::TestWithParam<Case>
{};

// The last character's code decides: "a/" ends in 47 and gains a stop, "(1)" ends in 41 and stays
// as it is. Empty text stays empty.
TEST_P(FullStop, IsAddedAfterACharacterAboveTheFullStop)
{
    EXPECT_EQ(TextWithFullStop(GetParam().in), GetParam().out);
}

// The emoji row ends in the low surrogate 0xDE00, far above 46, so the stop lands after the whole
// pair and does not split it.
INSTANTIATE_TEST_SUITE_P(
    Texts, FullStop,
    testing::Values(Case{"letter", u"Fehler", u"Fehler."},
                    Case{"quote (39) gets one", u"'' ist kein gültiger Integerwert",
                         u"'' ist kein gültiger Integerwert."},
                    Case{"digit (48)", u"Zeile 3", u"Zeile 3."}, Case{"slash (47)", u"a/", u"a/."},
                    Case{"full stop (46) itself", u"Ende.", u"Ende."},
                    Case{"exclamation mark (33)", u"Halt!", u"Halt!"},
                    Case{"closing parenthesis (41)", u"(1)", u"(1)"},
                    Case{"umlaut above ASCII", u"grün", u"grün."},
                    Case{"a surrogate pair's second half", u"\U0001F600", u"\U0001F600."},
                    Case{"empty", u"", u""}));

struct FormatCase
{
    const char *name;
    std::u16string format;
    std::u16string arg;
    std::u16string out;
};

void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.name;
}

class Format : public testing::TestWithParam<FormatCase>
{};

// Exactly one argument is passed whatever the format holds, so a row with two "%s" shows what
// happens when the arguments run out: the second marker stays, while "%%" still becomes one
// percent sign.
TEST_P(Format, FillsEachMarkerWithTheNextArgumentAsItStands)
{
    EXPECT_EQ(FormatText(GetParam().format, {GetParam().arg}), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Format,
    testing::Values(FormatCase{"text as it stands", u"'%s' ist kein gültiger Integerwert", u" 12 ",
                               u"' 12 ' ist kein gültiger Integerwert"},
                    FormatCase{"empty text", u"'%s'", u"", u"''"},
                    FormatCase{"apostrophes not doubled", u"'%s'", u"a'b", u"'a'b'"},
                    FormatCase{"markers in the text are not expanded", u"'%s'", u"%s %1",
                               u"'%s %1'"},
                    FormatCase{"percent sign", u"%s%%", u"5", u"5%"},
                    FormatCase{"a marker without an argument stays", u"'%s' und %% und %s", u"a",
                               u"'a' und % und %s"},
                    FormatCase{"a lone percent sign at the end", u"%s %", u"1", u"1 %"}));

class Title : public testing::TestWithParam<Case>
{};

// For "/x/Rechen.Blatt.exe" the folder goes first, leaving "Rechen.Blatt.exe", then everything
// from the first dot, leaving "Rechen".
TEST_P(Title, IsTheNameBeforeItsFirstDotWithTheRestLowered)
{
    const auto separator = [](char16_t c) {
        return c == u'/' || c == u'\\';
    };
    // Lowers ASCII letters only, which is enough for the rows below; an umlaut would pass through
    // unchanged.
    const auto lower = [](std::u16string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        });
        return text;
    };
    EXPECT_EQ(TitleText(GetParam().in, separator, lower), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Title,
    testing::Values(Case{"plain", u"/usr/bin/rechenblatt", u"rechenblatt"},
                    Case{"first character kept", u"/opt/Rechenblatt", u"Rechenblatt"},
                    Case{"rest lower case", u"RECHENBLATT", u"Rechenblatt"},
                    Case{"cut before the first dot", u"/x/Rechen.Blatt.exe", u"Rechen"},
                    Case{"dot in a folder", u"/home/a.b/rechenblatt", u"rechenblatt"},
                    Case{"either separator", u"C:\\Programme\\RECHENBLATT.Portable.exe",
                         u"Rechenblatt"},
                    Case{"leading dot", u"/tmp/.hidden", u""},
                    Case{"a folder alone", u"/tmp/", u""}, Case{"one character", u"R.exe", u"R"},
                    Case{"empty", u"", u""}));

} // namespace
