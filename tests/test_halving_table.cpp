// Tests of the halving and doubling table.
#include "calc/halving_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

// Comparison and printing for the assertions; found by argument-dependent lookup.
namespace calc {

// Checks BuildHalvingTable against tables written out by hand, then against rules the test works
// out for itself over many pairs of factors. A table halves the first factor and doubles the
// second row by row; rows with an odd half count, and their doubled values add up to the product.
// This comparison and the printer below sit in namespace calc because gtest looks them up there
// through the type THalvingRow.
static bool operator==(const THalvingRow &a, const THalvingRow &b)
{
    return a.Halved == b.Halved && a.Doubled == b.Doubled && a.Counts == b.Counts && a.Sum == b.Sum;
}

// Prints the second row of the worked example as {74, 48, -, 24}. It is called only from gtest's
// templates, hence the attribute against a warning.
[[maybe_unused]] static void PrintTo(const THalvingRow &r, std::ostream *os)
{
    *os << '{' << r.Halved << ", " << r.Doubled << ", " << (r.Counts ? "counts" : "-") << ", "
        << r.Sum << '}';
}

} // namespace calc

namespace {

using calc::BuildHalvingTable;
using calc::THalvingRow;

TEST(HalvingTable, WorkedExample)
{
    // The odd halves 149, 37, 9 and 1 add 24 + 96 + 384 + 3072 = 3576, which is 149 x 24. A row
    // that does not count repeats the sum so far.
    const std::vector<THalvingRow> expected{
        {149, 24, true, 24}, {74, 48, false, 24},  {37, 96, true, 120},   {18, 192, false, 120},
        {9, 384, true, 504}, {4, 768, false, 504}, {2, 1536, false, 504}, {1, 3072, true, 3576},
    };
    EXPECT_EQ(BuildHalvingTable(149, 24), expected);
}

struct SmallCase
{
    const char *name;
    std::int32_t factor1, factor2;
    std::vector<THalvingRow> rows;
};

class SmallTables : public testing::TestWithParam<SmallCase>
{};

TEST_P(SmallTables, Rows)
{
    const SmallCase &c = GetParam();
    EXPECT_EQ(BuildHalvingTable(c.factor1, c.factor2), c.rows);
}

// A first factor below 2 gives no rows at all, not even 1 x 24. A second factor of zero or below
// is calculated as usual: 3 x -5 sums -5 and -10 to -15.
INSTANTIATE_TEST_SUITE_P(
    Table, SmallTables,
    testing::Values(SmallCase{"FirstFactorOne", 1, 24, {}}, SmallCase{"FirstFactorZero", 0, 24, {}},
                    SmallCase{"FirstFactorMinusOne", -1, 24, {}},
                    SmallCase{"FirstFactorMinus1000", -1000, 5, {}},
                    SmallCase{"FirstFactorInt32Min", INT32_MIN, 5, {}},
                    SmallCase{"Two", 2, 24, {{2, 24, false, 0}, {1, 48, true, 48}}},
                    SmallCase{"Three", 3, 7, {{3, 7, true, 7}, {1, 14, true, 21}}},
                    SmallCase{"NegativeSecond", 3, -5, {{3, -5, true, -5}, {1, -10, true, -15}}},
                    SmallCase{
                        "SecondZero", 5, 0, {{5, 0, true, 0}, {2, 0, false, 0}, {1, 0, true, 0}}}),
    [](const testing::TestParamInfo<SmallCase> &info) { return info.param.name; });

// Properties every non-empty table has, over a spread of factors.
TEST(HalvingTable, InvariantsHoldAndLastSumIsTheProduct)
{
    // First factors start at 2 because smaller ones give an empty table, which has no first or
    // last row to look at.
    for (const std::int32_t f1 : {2, 3, 7, 64, 149, 511, 512, 999, 1000, 1024, 65537, INT32_MAX}) {
        for (const std::int32_t f2 : {INT32_MIN, -1000, -1, 0, 1, 24, 1000, INT32_MAX}) {
            SCOPED_TRACE(testing::Message() << f1 << " x " << f2);
            const auto rows = BuildHalvingTable(f1, f2);
            // Must be an ASSERT: front() and back() below are undefined on an empty vector.
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows.front().Halved, f1);
            EXPECT_EQ(rows.front().Doubled, f2);
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const THalvingRow &r = rows[i];
                if (i > 0) {
                    EXPECT_EQ(r.Halved, rows[i - 1].Halved / 2);
                    EXPECT_EQ(r.Doubled, rows[i - 1].Doubled * 2);
                }
                EXPECT_EQ(r.Counts, r.Halved % 2 != 0);
                // Holds in both directions: the last row has the half 1, and no earlier row has
                // it.
                EXPECT_EQ(r.Halved == 1, i + 1 == rows.size());
                if (r.Counts)
                    sum += r.Doubled;
                EXPECT_EQ(r.Sum, sum);
            }
            // Widening f1 first makes the product 64 bits wide; INT32_MAX x INT32_MIN would
            // overflow an int.
            EXPECT_EQ(rows.back().Sum, std::int64_t{f1} * f2);
            // Each halving drops one binary digit, so there are as many rows as digits: 149 is
            // 10010101 in binary and gives 8 rows.
            EXPECT_EQ(rows.size(),
                      static_cast<std::size_t>(std::bit_width(static_cast<std::uint32_t>(f1))));
        }
    }
}

TEST(HalvingTable, LargestFactorsStayExact)
{
    const auto thousand = BuildHalvingTable(1000, 1000);
    ASSERT_EQ(thousand.size(), 10U);
    std::vector<std::int32_t> halved, counting;
    for (const auto &r : thousand) {
        halved.push_back(r.Halved);
        if (r.Counts)
            counting.push_back(r.Halved);
    }
    EXPECT_EQ(halved, (std::vector<std::int32_t>{1000, 500, 250, 125, 62, 31, 15, 7, 3, 1}));
    EXPECT_EQ(counting, (std::vector<std::int32_t>{125, 31, 15, 7, 3, 1}));
    EXPECT_EQ(thousand.back().Sum, 1000000);

    // A power of two stays even until it reaches 1, so the last row alone carries the product.
    const auto power = BuildHalvingTable(1024, 3);
    ASSERT_EQ(power.size(), 11U);
    for (std::size_t i = 0; i + 1 < power.size(); ++i)
        EXPECT_FALSE(power[i].Counts) << "row " << i;
    EXPECT_EQ(power.back().Sum, 3072);

    EXPECT_EQ(BuildHalvingTable(1000, INT32_MIN).back().Sum, -2147483648000);
    const auto widest = BuildHalvingTable(INT32_MAX, INT32_MIN);
    EXPECT_EQ(widest.size(), 31U);
    // 31 rows mean 30 doublings of the second factor, far beyond 32 bits.
    EXPECT_EQ(widest.back().Doubled, std::int64_t{INT32_MIN} << 30);
}

} // namespace
