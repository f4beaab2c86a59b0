// What a screen reader is told of a column: where the lines stand once each has its remark.
#include "vcl/core/spokenlines.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
