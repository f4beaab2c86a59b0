// Which texts are integers, and which integers are acceptable factors.
#include "calc/factor_check.h"

namespace calc {

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hexadecimal digits up to the end of the text: at most eight significant ones, as 32 bits.
std::optional<std::uint32_t> parseHexDigits(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        if (significant > 0 || d != 0) {
            // Keep scanning after a ninth digit would be pointless: the text is refused anyway.
            if (++significant > 8)
                return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

// Decimal digits up to the end of the text, with the magnitude limit of the sign.
std::optional<std::uint32_t> parseDecimalDigits(std::string_view digits, std::uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::int32_t> ParseIntText(std::string_view Text)
{
    std::size_t pos = 0;
    while (pos < Text.size() && Text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < Text.size() && (Text[pos] == '+' || Text[pos] == '-')) {
        negative = Text[pos] == '-';
        ++pos;
    }

    std::string_view rest = Text.substr(pos);
    std::size_t prefix = 0;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        prefix = 1;
    else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        prefix = 2;

    std::uint32_t bits = 0;
    if (prefix > 0) {
        const auto value = parseHexDigits(rest.substr(prefix));
        if (!value)
            return std::nullopt;
        // A "-" negates the 32-bit pattern with wrap-around: -$80000001 is 2147483647.
        bits = negative ? 0U - *value : *value;
    } else {
        const std::uint32_t limit = negative ? 2147483648U : 2147483647U;
        const auto value = parseDecimalDigits(rest, limit);
        if (!value)
            return std::nullopt;
        bits = negative ? 0U - *value : *value;
    }
    // Two's complement, as the 32 bits are meant.
    return static_cast<std::int32_t>(bits);
}

bool CheckFactorText(std::string_view Text)
{
    const auto value = ParseIntText(Text);
    return value && *value <= MaxFactor;
}

} // namespace calc
