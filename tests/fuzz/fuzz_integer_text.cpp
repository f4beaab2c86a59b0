// Differential fuzzing of the integer syntax against a model written a different way.
#include "calc/factor_check.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// The integer syntax, built on std::from_chars with the prefix, sign and range handled here.
std::optional<std::int32_t> model(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        base = 16;
        text.remove_prefix(1);
    }
    // from_chars on an unsigned type takes digits only: no sign, no prefix, no spaces.
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value, base);
    if (ptr != end || error != std::errc())
        return std::nullopt;

    if (base == 16) {
        if (value > 0xFFFFFFFFU)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0U - bits : bits);
    }
    if (value > (negative ? 2147483648U : 2147483647U))
        return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void printValue(const char *what, std::optional<std::int32_t> value)
{
    if (value)
        std::fprintf(stderr, "%s: %d\n", what, *value);
    else
        std::fprintf(stderr, "%s: no integer text\n", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto parsed = calc::ParseIntText(text);
    const auto expected = model(text);
    if (parsed != expected) {
        std::fprintf(stderr, "ParseIntText disagrees with the model on \"%.*s\"\n",
                     static_cast<int>(size), text.data());
        printValue("ParseIntText", parsed);
        printValue("model", expected);
        std::abort();
    }
    if (calc::CheckFactorText(text) != (parsed && *parsed <= calc::MaxFactor)) {
        std::fprintf(stderr, "CheckFactorText is not ParseIntText <= MaxFactor on \"%.*s\"\n",
                     static_cast<int>(size), text.data());
        std::abort();
    }
    return 0;
}
