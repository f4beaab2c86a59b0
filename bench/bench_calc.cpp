// Benchmarks of the table and of the integer syntax.
#include "calc/factor_check.h"
#include "calc/halving_table.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

void BM_BuildHalvingTable(benchmark::State &state)
{
    std::int32_t f1 = 1000;
    std::int32_t f2 = 1000;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
    for (auto _ : state) {
        benchmark::DoNotOptimize(f1);
        benchmark::DoNotOptimize(f2);
        auto rows = calc::BuildHalvingTable(f1, f2);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BuildHalvingTable);

void BM_ParseIntText(benchmark::State &state, std::string_view text)
{
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        auto value = calc::ParseIntText(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK_CAPTURE(BM_ParseIntText, decimal, std::string_view("149"));
BENCHMARK_CAPTURE(BM_ParseIntText, negative_hex, std::string_view(" -0x7FFFFFFF"));
BENCHMARK_CAPTURE(BM_ParseIntText, above_bound, std::string_view("1001"));
BENCHMARK_CAPTURE(BM_ParseIntText, not_a_number, std::string_view("abc"));

} // namespace
