// Which texts are integers, and which integers are acceptable factors.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace calc {

// The greatest acceptable factor; there is no smallest.
inline constexpr std::int32_t MaxFactor = 1000;

// The value of an integer text, or nothing. An integer text is: leading spaces (code 32 only),
// at most one sign, then decimal digits or one of the prefixes "$", "x", "X", "0x", "0X" with
// hexadecimal digits, and nothing behind. Decimal values must fit in 32 bits with their sign;
// hexadecimal ones may have up to eight significant digits and are read as two's complement,
// a "-" negating them with wrap-around. Runs in linear time on any byte string.
std::optional<std::int32_t> ParseIntText(std::string_view Text);

// True exactly when Text is an integer text whose value is at most MaxFactor.
bool CheckFactorText(std::string_view Text);

} // namespace calc
