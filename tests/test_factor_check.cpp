// Tests of the integer syntax and the factor check.
#include "calc/factor_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Runs a table of texts through calc::ParseIntText and calc::CheckFactorText and compares both
// answers with the row. A row holds the text, the number the parser must give (or nullopt for a
// refusal) and whether the factor check accepts the text. The two answers are kept apart because
// 1001 parses well and is still no acceptable factor. gtest makes one test of every row, named
// after the row; a separate test at the end feeds texts of a million characters and more.
struct TextCase
{
    const char *name;
    std::string text;
    std::optional<std::int32_t> value;
    bool acceptable;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TextCase;
// otherwise gtest would dump the bytes of the struct.
void PrintTo(const TextCase &c, std::ostream *os)
{
    // Bytes that would garble a test name are shown as escapes.
    *os << '"';
    for (const char ch : c.text.substr(0, 40)) {
        // char may be signed: without the cast 0xB9 would be negative, and so would the index
        // computed from it below.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            *os << ch;
        } else {
            // The high half comes first: 0xB9 >> 4 is 11 and 0xB9 & 0xF is 9, which prints \xB9.
            static const char hex[] = "0123456789ABCDEF";
            *os << "\\x" << hex[byte >> 4] << hex[byte & 0xF];
        }
    }
    *os << (c.text.size() > 40 ? "...\"" : "\"");
}

class IntegerText : public testing::TestWithParam<TextCase>
{};

TEST_P(IntegerText, ParsesAndChecks)
{
    const TextCase &c = GetParam();
    // Comparing optionals keeps a parsed 0, as for "-0", apart from a refusal.
    EXPECT_EQ(calc::ParseIntText(c.text), c.value);
    EXPECT_EQ(calc::CheckFactorText(c.text), c.acceptable);
}

constexpr std::nullopt_t no = std::nullopt;

// Decimal numbers must fit 32 bits, while hex digits give a bit pattern to which the sign is
// applied afterwards: $80000001 is -2147483647, so -$80000001 is 2147483647 and exceeds the bound
// of 1000. The bound works upwards only, so INT32_MIN is acceptable. The no-break space is split
// into two literals because "\xA05" would read the 5 as part of the escape, and the NUL row passes
// its length because the text would otherwise end before the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerText,
    testing::Values(
        TextCase{"Empty", "", no, false}, TextCase{"OneSpace", " ", no, false},
        TextCase{"Zero", "0", 0, true}, TextCase{"Plain", "149", 149, true},
        TextCase{"LeadingSpace", " 149", 149, true},
        TextCase{"ManyLeadingSpaces", "     149", 149, true},
        TextCase{"TrailingSpace", "149 ", no, false}, TextCase{"PlusSign", "+7", 7, true},
        TextCase{"MinusSign", "-7", -7, true}, TextCase{"MinusZero", "-0", 0, true},
        TextCase{"SpaceAfterSign", "- 7", no, false}, TextCase{"TwoSigns", "--5", no, false},
        TextCase{"PlusMinus", "+-5", no, false}, TextCase{"Bound", "1000", 1000, true},
        TextCase{"AboveBound", "1001", 1001, false}, TextCase{"DollarHex", "$3E8", 1000, true},
        TextCase{"DollarHexLower", "$3e8", 1000, true},
        TextCase{"DollarHexAboveBound", "$3E9", 1001, false}, TextCase{"XPrefix", "x10", 16, true},
        TextCase{"UpperXPrefix", "X10", 16, true}, TextCase{"ZeroXPrefix", "0x10", 16, true},
        TextCase{"ZeroUpperXMixed", "0X1f", 31, true},
        TextCase{"NegativeDollar", "-$10", -16, true},
        TextCase{"NegativeZeroX", "-0x10", -16, true},
        TextCase{"SpacesSignPrefix", "  +0x10", 16, true},
        TextCase{"SignAfterPrefix", "$-5", no, false}, TextCase{"DollarAlone", "$", no, false},
        TextCase{"ZeroXAlone", "0x", no, false}, TextCase{"MinusAlone", "-", no, false},
        TextCase{"LeadingZeros", "012", 12, true}, TextCase{"DoubleZeroX", "00x10", no, false},
        TextCase{"SpaceInsidePrefix", "0 x10", no, false},
        TextCase{"DecimalPoint", "1.5", no, false}, TextCase{"Exponent", "1e3", no, false},
        TextCase{"Grouping", "1,000", no, false}, TextCase{"HexWithoutPrefix", "FF", no, false},
        TextCase{"HexDigitAfterDecimal", "12a", no, false},
        TextCase{"Int32Max", "2147483647", 2147483647, false},
        TextCase{"AboveInt32Max", "2147483648", no, false},
        TextCase{"Int32Min", "-2147483648", INT32_MIN, true},
        TextCase{"BelowInt32Min", "-2147483649", no, false},
        TextCase{"Int32MaxWithLeadingZeros", "000000000002147483647", 2147483647, false},
        TextCase{"ManyDigits", std::string(1000, '9'), no, false},
        TextCase{"AllOnesHex", "$FFFFFFFF", -1, true},
        TextCase{"AllOnesHexLeadingZero", "$0FFFFFFFF", -1, true},
        TextCase{"NineHexDigits", "$100000000", no, false},
        TextCase{"HexMin", "$80000000", INT32_MIN, true},
        TextCase{"NegatedHexMin", "-$80000000", INT32_MIN, true},
        TextCase{"NegatedHexWraps", "-$80000001", 2147483647, false},
        TextCase{"NegatedAllOnes", "-$FFFFFFFF", 1, true},
        TextCase{"HexManyLeadingZeros", std::string("$").append(100, '0').append("3E8"), 1000,
                 true},
        TextCase{"Tab", "\t5", no, false},
        TextCase{"NoBreakSpace",
                 "\xA0"
                 "5",
                 no, false},
        TextCase{"NulByte", std::string("5\0", 2), no, false},
        TextCase{"HighByte", "5\xB9", no, false}),
    [](const testing::TestParamInfo<TextCase> &info) { return info.param.name; });

TEST(IntegerText, MillionDigitsAreRefusedWithoutOverflow)
{
    const std::string zeros(1'000'000, '0');
    // Leading zeros do not count towards the range, in decimal or in hex.
    EXPECT_EQ(calc::ParseIntText(zeros + "7"), 7);
    EXPECT_EQ(calc::ParseIntText("$" + zeros + "7"), 7);
    // The same zeros behind a 1 make a number far out of range, which must give nullopt and not a
    // wrapped value.
    EXPECT_EQ(calc::ParseIntText(zeros + "1" + zeros), std::nullopt);
    EXPECT_FALSE(calc::CheckFactorText(std::string(1'000'000, ' ')));
}

} // namespace
