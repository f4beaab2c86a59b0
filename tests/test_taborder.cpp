// The walk through a form's tab order.
#include "vcl/core/taborder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Walk
{
    int from; // -1: from outside the order
    bool backward;
    std::array<bool, 4> live;
    int expected; // -1: none
};

TEST(TabOrder, NextLiveControlWrappingRound)
{
    std::array<int, 4> controls{0, 1, 2, 3};
    std::vector<int *> order{&controls[0], &controls[1], &controls[2], &controls[3]};
    const Walk walks[] = {
        {0, false, {true, true, true, true}, 1},
        {3, false, {true, true, true, true}, 0},      // wraps round forward
        {0, true, {true, true, true, true}, 3},       // and backward
        {1, false, {true, true, false, true}, 3},     // passes a control that is not live
        {1, true, {false, true, true, false}, 2},     // backward past two, round the end
        {-1, false, {false, true, true, true}, 1},    // from outside: the first live one
        {-1, true, {true, true, true, false}, 2},     // backward from outside: the last one
        {2, false, {false, false, true, false}, 2},   // the only live one is where it was
        {1, false, {false, false, false, false}, -1}, // none is live
    };
    for (const Walk &walk : walks) {
        const int *from = walk.from < 0 ? nullptr : &controls[static_cast<std::size_t>(walk.from)];
        const int *next = vcl::NextInTabOrder(order, from, walk.backward, [&walk](const int *c) {
            return walk.live[static_cast<std::size_t>(*c)];
        });
        EXPECT_EQ(next ? *next : -1, walk.expected)
            << "from " << walk.from << (walk.backward ? " backward" : " forward");
    }
    EXPECT_EQ(vcl::NextInTabOrder(std::vector<int *>{}, static_cast<int *>(nullptr), false,
                                  [](const int *) { return true; }),
              nullptr);
}

} // namespace
