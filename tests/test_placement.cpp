// Where windows and boxes go on a screen's work area, which need not start at the origin.
#include "vcl/core/placement.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Checks CentreOnScreen and KeepOnScreen against tables of frames, work areas and the corner
// expected for each. Both suites share this row type, whose bounds list left, top, width and
// height. The expected corner counts from the same origin as the area, so an area that starts at
// 1024 shifts the result by as much.
struct PlacementCase
{
    const char *name;
    TBounds frame; // for centring only its width and height count
    TBounds area;
    int left;
    int top;
};

void PrintTo(const PlacementCase &placement, std::ostream *out)
{
    *out << placement.name;
}

class Centre : public testing::TestWithParam<PlacementCase>
{};

TEST_P(Centre, OnTheWorkArea)
{
    const PlacementCase c = GetParam();
    // No row expects -1, so a result that was never written fails.
    int left = -1;
    int top = -1;
    CentreOnScreen(c.frame.Width, c.frame.Height, c.area, left, top);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
}

// On the right monitor left is 1024 + (1024 - 300) / 2 = 1386. A frame larger than the area would
// start before it, at -30, and is put at the area's corner instead.
INSTANTIATE_TEST_SUITE_P(
    Placement, Centre,
    testing::Values(
        PlacementCase{"WholeScreen", {0, 0, 300, 100}, {0, 0, 1024, 768}, 362, 334},
        PlacementCase{"TaskbarOnTop", {0, 0, 300, 100}, {0, 40, 1024, 728}, 362, 354},
        PlacementCase{"TaskbarOnTheLeft", {0, 0, 300, 100}, {60, 0, 964, 768}, 392, 334},
        PlacementCase{"RightMonitor", {0, 0, 300, 100}, {1024, 0, 1024, 728}, 1386, 314},
        PlacementCase{"MonitorBelow", {0, 0, 300, 100}, {0, 768, 1024, 768}, 362, 1102},
        PlacementCase{"LargerThanTheArea", {0, 0, 700, 500}, {0, 40, 640, 440}, 0, 40}),
    [](const testing::TestParamInfo<PlacementCase> &info) { return info.param.name; });

class Keep : public testing::TestWithParam<PlacementCase>
{};

TEST_P(Keep, OnTheWorkArea)
{
    const PlacementCase c = GetParam();
    int left = -1;
    int top = -1;
    KeepOnScreen(c.frame, c.area, left, top);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
}

// Past the bottom, top becomes 40 + 728 - 336 = 432. Where the frame is higher than the area, the
// same sum gives 4, and the area's top edge of 40 wins.
INSTANTIATE_TEST_SUITE_P(
    Placement, Keep,
    testing::Values(
        PlacementCase{"AsDesigned", {183, 7, 565, 336}, {0, 0, 1024, 768}, 183, 7},
        PlacementCase{"UnderATaskbarOnTop", {183, 7, 565, 336}, {0, 40, 1024, 728}, 183, 40},
        PlacementCase{"PastTheBottom", {183, 700, 565, 336}, {0, 40, 1024, 728}, 183, 432},
        PlacementCase{"HigherThanTheArea", {183, 7, 565, 336}, {0, 40, 1024, 300}, 183, 40},
        PlacementCase{"OnTheRightMonitor", {1900, 7, 565, 336}, {1024, 0, 1280, 1024}, 1739, 7}),
    [](const testing::TestParamInfo<PlacementCase> &info) { return info.param.name; });

struct PageCase
{
    const char *name;
    double pageWidth;
    double pageHeight;
    bool touch;
    double scale;
};

void PrintTo(const PageCase &page, std::ostream *out)
{
    *out << page.name;
}

class OnAPage : public testing::TestWithParam<PageCase>
{};

// The window as the browser shows it: 557 x 336 CSS pixels with its title bar, its smallest
// control (the button) 25 pixels high.
TEST_P(OnAPage, IsScaledBy)
{
    const PageCase c = GetParam();
    EXPECT_NEAR(PageScale(557, 336, c.pageWidth, c.pageHeight, c.touch, 25), c.scale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, OnAPage,
    testing::Values(
        // A mouse: the designed size whatever the room, so that the browser's zoom (which
        // makes the page smaller in CSS pixels) is not undone; the page scrolls instead.
        PageCase{"DesktopAsDesigned", 900, 600, false, 1},
        PageCase{"DesktopZoomed200OnAProjector", 512, 384, false, 1},
        PageCase{"DesktopOnALargeScreen", 1920, 1080, false, 1},
        // A touch screen: the room the page has, up and down, keeping the proportions.
        PageCase{"TabletLandscape", 1024, 768, true, (1024 - 16) / 557.0},
        PageCase{"TabletTurnedUpright", 768, 1024, true, (768 - 16) / 557.0},
        PageCase{"BoardLimitedByItsHeight", 1920, 800, true, (800 - 16) / 336.0},
        PageCase{"PhoneOnItsSide", 844, 390, true, (390 - 16) / 336.0},
        // A phone held upright: not so small that the button is under 24 pixels.
        PageCase{"PhoneUpright", 390, 844, true, 24 / 25.0},
        PageCase{"NoRoomYet", 0, 0, true, 24 / 25.0}),
    [](const testing::TestParamInfo<PageCase> &info) { return info.param.name; });

TEST(OnAPage, WithNothingToMeasure)
{
    EXPECT_EQ(PageScale(0, 336, 1024, 768, true, 25), 1);
    EXPECT_EQ(PageScale(557, 336, 0, 0, true, 0), 1);
    EXPECT_NEAR(PageScale(557, 336, 1024, 768, true, 0), (1024 - 16) / 557.0, 1e-9);
}

struct BoxCase
{
    const char *name;
    double windowScale;
    double pageWidth;
    double pageHeight;
    double scale;
};

class ABoxOverTheWindow : public testing::TestWithParam<BoxCase>
{};

TEST_P(ABoxOverTheWindow, IsScaledBy)
{
    const BoxCase c = GetParam();
    EXPECT_NEAR(BoxScale(c.windowScale, 300, 120, c.pageWidth, c.pageHeight), c.scale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, ABoxOverTheWindow,
    testing::Values(
        // As the window, where the window is drawn larger.
        BoxCase{"DesktopAsDesigned", 1, 900, 600, 1}, BoxCase{"Tablet", 1.8, 1024, 768, 1.8},
        BoxCase{"Whiteboard", 3.2, 1920, 1080, 3.2},
        // Only as large as the page's room: a whiteboard limited by its height.
        BoxCase{"WhiteboardLimitedByItsHeight", 3.2, 1920, 256, (256 - 16) / 120.0},
        BoxCase{"NarrowPageLimitsTheWidth", 2, 460, 900, (460 - 16) / 300.0},
        // Never smaller than designed: a phone's window drawn smaller, a page with no room.
        BoxCase{"PhoneUpright", 0.96, 390, 844, 1}, BoxCase{"NoRoom", 2, 100, 100, 1}),
    [](const testing::TestParamInfo<BoxCase> &info) { return info.param.name; });

TEST(ABoxOverTheWindow, WithNothingToMeasure)
{
    EXPECT_EQ(BoxScale(2, 0, 120, 1024, 768), 1);
}

TEST(OnAPage, AnOnScreenKeyboardIsKnownByTheRoomItTakes)
{
    // Opened for a field: the same width, less height.
    EXPECT_TRUE(KeyboardTookRoom(1024, 768, 1024, 420, true));
    // Not while the focus is on a button, nor for a turn, a wider page or one as high.
    EXPECT_FALSE(KeyboardTookRoom(1024, 768, 1024, 420, false));
    EXPECT_FALSE(KeyboardTookRoom(1024, 768, 768, 1024, true));
    EXPECT_FALSE(KeyboardTookRoom(1024, 768, 1024, 768, true));
    EXPECT_FALSE(KeyboardTookRoom(1024, 420, 1024, 768, true));
    EXPECT_FALSE(KeyboardTookRoom(1024, 768, 1000, 420, true));
}

TEST(OnAPage, TextZoomedAloneGrowsTheWindowWithIt)
{
    EXPECT_EQ(WindowScale(1, 1), 1);
    EXPECT_EQ(WindowScale(1, 1.5), 1.5);
    // A touch screen's window already larger than the text's zoom stays as large.
    EXPECT_EQ(WindowScale(1.8, 1.5), 1.8);
    EXPECT_EQ(WindowScale(0.96, 1.5), 1.5);
    // Nothing measured: the page's scale.
    EXPECT_EQ(WindowScale(1.8, 0), 1.8);
}

struct MoveCase
{
    const char *name;
    int current;
    double scale;
    double newScale;
    int side;
};

class AWindowMovedToAnotherMonitor : public testing::TestWithParam<MoveCase>
{};

TEST_P(AWindowMovedToAnotherMonitor, TakesTheLayoutsSide)
{
    const MoveCase c = GetParam();
    EXPECT_EQ(ScaledClientSide(c.current, 203, c.scale, c.newScale), c.side);
}

// The font's real height: 13 pixels at 96 pixels per inch, 16 at 120, 19 at 144, 26 at 192.
INSTANTIATE_TEST_SUITE_P(
    Placement, AWindowMovedToAnotherMonitor,
    testing::Values(
        // As laid out: the layout's size at the new scale, not in proportion to the pixels
        // per inch (144 to 96 would give 190 of the 203 the layout needs).
        MoveCase{"From144To96", 297, 19 / 13.0, 1, 203},
        MoveCase{"From96To144", 203, 1, 19 / 13.0, 297},
        MoveCase{"From120To96", 250, 16 / 13.0, 1, 203}, MoveCase{"From96To192", 203, 1, 2, 406},
        // Resized by the user: in proportion to the scales.
        MoveCase{"ResizedFrom96To192", 300, 1, 2, 600}, MoveCase{"NoScaleYet", 0, 0, 1, 203}),
    [](const testing::TestParamInfo<MoveCase> &info) { return info.param.name; });

} // namespace
