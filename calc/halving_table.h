// The rows of a multiplication by halving and doubling.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace calc {

// One row of the table. Doubled and Sum are 64-bit so that every row stays exact for any
// two 32-bit factors: 30 doublings of a 32-bit value still fit, and so does the product.
struct THalvingRow
{
    std::int32_t Halved;  // shown in the halving column
    std::int64_t Doubled; // shown in the doubling column
    bool Counts;          // Halved is odd: the row adds Doubled to the sum
    std::int64_t Sum;     // running total of Doubled over the counting rows so far
};

// The table for Factor1 times Factor2, first row first. Empty when Factor1 is 1 or less.
std::vector<THalvingRow> BuildHalvingTable(std::int32_t Factor1, std::int32_t Factor2);

// The closing line of the sum column below a non-empty table.
inline constexpr std::string_view SumColumnEnd = "====";

} // namespace calc
