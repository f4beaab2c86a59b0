// What a screen reader is told of a column: where the lines stand once each has its remark.
#include "vcl/core/spokenlines.h"
#include "vcl/core/spokentext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The worked example's halving column as heard: "149\n74, zählt nicht\n37\n" and so on, of
// which these three lines and the place after the last break.
TSpokenLines threeLines()
{
    TSpokenLines lines;
    lines.Add(3, 0);  // "149"          shown 0-3, spoken 0-3
    lines.Add(2, 13); // "74, zählt nicht" shown 4-6, spoken 4-19
    lines.Add(2, 0);  // "37"           shown 7-9, spoken 20-22
    lines.Add(0, 0);  // after the last break: shown 10, spoken 23
    return lines;
}

struct Place
{
    const char *name;
    int shown;
    int spoken;
};

class SpokenOffsets : public testing::TestWithParam<Place>
{};

TEST_P(SpokenOffsets, AShownPlaceAndItsSpokenPlaceAreOne)
{
    const TSpokenLines lines = threeLines();
    EXPECT_EQ(lines.Spoken(GetParam().shown), GetParam().spoken);
    EXPECT_EQ(lines.Shown(GetParam().spoken), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SpokenOffsets,
    testing::Values(Place{"Start", 0, 0}, Place{"EndOfFirstLine", 3, 3},
                    Place{"StartOfRemarkedLine", 4, 4}, Place{"InsideRemarkedLine", 5, 5},
                    Place{"EndOfRemarkedLineText", 6, 6}, Place{"LineAfterRemark", 7, 20},
                    Place{"EndOfLastLine", 9, 22}, Place{"AfterLastBreak", 10, 23}),
    [](const testing::TestParamInfo<Place> &info) { return std::string(info.param.name); });

TEST(SpokenLines, AnOffsetInsideARemarkStandsForTheEndOfItsLine)
{
    const TSpokenLines lines = threeLines();
    for (int spoken = 6; spoken <= 19; ++spoken)
        EXPECT_EQ(lines.Shown(spoken), 6) << spoken;
}

TEST(SpokenLines, WithoutRemarksTheOffsetsAreTheShownOnes)
{
    TSpokenLines lines;
    lines.Add(3, 0);
    lines.Add(2, 0);
    for (int offset = 0; offset <= 6; ++offset) {
        EXPECT_EQ(lines.Spoken(offset), offset);
        EXPECT_EQ(lines.Shown(offset), offset);
    }
}

TEST(SpokenLines, ARemarkFollowsTheTextBehindAPauseOrStandsAloneOnAnEmptyLine)
{
    const std::u16string remark = u"zählt nicht";
    EXPECT_EQ(RemarkSuffix(std::u16string(u"74"), remark), u", zählt nicht");
    EXPECT_EQ(RemarkSuffix(std::u16string(), remark), u"zählt nicht");
    EXPECT_EQ(RemarkSuffix(std::u16string(u"74"), std::u16string()), u"");
}

// The sum column's last rows as the window writes them: an empty line that does not count, the
// product, the rule and the place after the last break.
TEST(SpokenText, EachLineIsFollowedByWhatItMeansAndThePlaceAfterTheLastBreakByNothing)
{
    const std::u16string notCounting = u"zählt nicht";
    using Line = TColumnLine<std::u16string>;
    const std::vector<Line> lines{
        {u"149", u""}, {u"", notCounting}, {u"3576", u""}, {u"====", u""}, {u"", notCounting}};
    TSpokenLines map;
    EXPECT_EQ(SpokenText(lines, &map), u"149\nzählt nicht\n3576\n====\n");
    EXPECT_EQ(map.Spoken(4), 4);
    EXPECT_EQ(map.Spoken(5), 16);
    // A column of one empty line that does not count says so.
    EXPECT_EQ(SpokenText(std::vector<Line>{{u"", notCounting}}), notCounting);
    EXPECT_EQ(SpokenText(std::vector<Line>{}), u"");
}

// Where a screen reader's next and previous unit begin, from every place of a column's text.
struct Moves
{
    const char *name;
    TTextUnit unit;
    std::vector<int> starts; // every place a unit begins, in order
};

class TextUnits : public testing::TestWithParam<Moves>
{};

TEST_P(TextUnits, EveryPlaceFindsTheUnitItIsInAndItsNeighbours)
{
    const std::u16string text = u"149\n74, zählt nicht\n37\n"; // 23 units long
    const std::vector<int> &starts = GetParam().starts;
    const TTextUnit unit = GetParam().unit;
    for (int offset = 0; offset <= 23; ++offset) {
        const auto after = std::find_if(starts.begin(), starts.end(),
                                        [offset](int place) { return place > offset; });
        const auto at = std::find_if(starts.begin(), starts.end(),
                                     [offset](int place) { return place >= offset; });
        const int start = *std::prev(after);
        const int next = after == starts.end() ? 23 : *after;
        const int previous = at == starts.begin() ? 0 : *std::prev(at);
        EXPECT_EQ(UnitStart(text, offset, unit), start) << offset;
        EXPECT_EQ(NextUnitStart(text, offset, unit, 1), next) << offset;
        EXPECT_EQ(NextUnitStart(text, offset, unit, -1), previous) << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Units, TextUnits,
                         testing::Values(Moves{"Word", TTextUnit::Word, {0, 4, 8, 14, 20, 23}},
                                         Moves{"Line", TTextUnit::Line, {0, 4, 20, 23}},
                                         Moves{"Document", TTextUnit::Document, {0, 23}},
                                         Moves{"Character",
                                               TTextUnit::Character,
                                               {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}}),
                         [](const testing::TestParamInfo<Moves> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
