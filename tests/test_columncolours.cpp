// The columns' colours against the system's: which backgrounds make a column keep light.
#include "vcl/core/columncolours.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

struct Scheme
{
    const char *name;
    TRgb background;
    bool keepsLight;
};

void PrintTo(const Scheme &scheme, std::ostream *out)
{
    *out << scheme.name;
}

class ColumnColours : public testing::TestWithParam<Scheme>
{};

TEST_P(ColumnColours, KeepLightOnlyOnADarkBackground)
{
    EXPECT_EQ(ColumnKeepsLight(GetParam().background), GetParam().keepsLight);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ColumnColours,
    testing::Values(
        Scheme{"White", {255, 255, 255}, false}, Scheme{"HighContrastBlack", {0, 0, 0}, true},
        Scheme{"HighContrastWhite", {255, 255, 255}, false},
        // Windows' dark scheme and a desktop's dark theme.
        Scheme{"DarkGrey", {32, 32, 32}, true}, Scheme{"Breeze dark", {35, 38, 41}, true},
        // Pure blue is dark though one part is full: lightness 127.
        Scheme{"Blue", {0, 0, 255}, true},
        // Just light enough, and just too dark.
        Scheme{"MidGrey", {128, 128, 128}, false}, Scheme{"DarkerGrey", {127, 127, 127}, true},
        // Every pure colour is half light: the column keeps light, readable either way.
        Scheme{"Yellow", {255, 255, 0}, true}),
    [](const testing::TestParamInfo<Scheme> &info) {
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

TEST(ColumnColours, LightnessIsHalfwayBetweenTheStrongestAndTheWeakestPart)
{
    EXPECT_EQ(Lightness({0, 0, 0}), 0);
    EXPECT_EQ(Lightness({255, 255, 255}), 255);
    EXPECT_EQ(Lightness({255, 0, 0}), 127);
    EXPECT_EQ(Lightness({10, 200, 90}), 105);
    EXPECT_EQ(Lightness({200, 10, 90}), 105);
    EXPECT_EQ(Lightness({90, 10, 200}), 105);
}

TEST(ColumnColours, HighContrastTakesTheThemesColoursWhateverTheirLightness)
{
    EXPECT_EQ(ColumnColoursFor({0, 0, 0}, true), TColumnColours::Theme);
    EXPECT_EQ(ColumnColoursFor({255, 255, 255}, true), TColumnColours::Theme);
    EXPECT_EQ(ColumnColoursFor({32, 32, 32}, false), TColumnColours::KeptLight);
    EXPECT_EQ(ColumnColoursFor({255, 255, 255}, false), TColumnColours::System);
}

TEST(ColumnColours, InTheThemesColoursLinesInAnotherColourThanBlackStayApart)
{
    EXPECT_EQ(ThemeLine(clBlack), TThemeLine::Text);
    EXPECT_EQ(ThemeLine(clRed), TThemeLine::Distinct);
    EXPECT_EQ(ThemeLine(static_cast<TColor>(0x808080)), TThemeLine::Distinct);
}

} // namespace
