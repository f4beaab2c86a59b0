// The rows of a multiplication by halving and doubling.
#include "calc/halving_table.h"

namespace calc {

std::vector<THalvingRow> BuildHalvingTable(std::int32_t Factor1, std::int32_t Factor2)
{
    std::vector<THalvingRow> rows;
    if (Factor1 <= 1)
        return rows;

    // One row for the factor itself and one per halving down to 1: at most 31.
    rows.reserve(32);
    std::int32_t a = Factor1;
    std::int64_t b = Factor2;
    std::int64_t sum = 0;
    auto emit = [&] {
        const bool counts = (a & 1) != 0;
        if (counts)
            sum += b;
        rows.push_back({a, b, counts, sum});
    };

    emit();
    do {
        a /= 2; // a is positive here, so this truncates exactly like the halving on paper
        b += b;
        emit();
    } while (a != 1);
    return rows;
}

} // namespace calc
