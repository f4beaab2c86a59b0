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

} // namespace
