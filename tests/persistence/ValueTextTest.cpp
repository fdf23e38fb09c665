// The text forms of stored values and what the parsers accept.
#include "persistence/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using App::Legacy::ValueText;

// Each row is checked both ways: the text written for a value must also be text the parser reads
// back, infinities and NaN included.
TEST(ValueText, FloatsInTheSevenDigitGeneralForm)
{
    // Seven significant digits are kept, so 1234567 stays whole while 12345678 is rounded to
    // 1.234568E+07. Between 0.0001 and 1E-05 the form switches to an exponent, and negative zero
    // loses its sign.
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1"},
        {0.1f, "0.1"},
        {0.0001f, "0.0001"},
        {1e-05f, "1E-05"},
        {0.000012345f, "1.2345E-05"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1.5e10f, "1.5E+10"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ValueText::FromFloat(value), text);
        const auto back = ValueText::ParseFloat(text);
        // Ends the test on a refused text, since the checks below dereference the result.
        ASSERT_TRUE(back.has_value()) << text;
        // NaN is unequal even to itself. The other values may differ by 4 ULPs, which covers the
        // rounded digits: 12345678 comes back as 12345680, 2 ULPs away.
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(*back));
        else
            EXPECT_FLOAT_EQ(*back, value) << text;
    }
}

TEST(ValueText, IntegersAndBooleansAsText)
{
    EXPECT_EQ(ValueText::FromInt(-42), "-42");
    EXPECT_EQ(ValueText::FromInt(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(ValueText::FromBool(true), "True");
    EXPECT_EQ(ValueText::FromBool(false), "False");
}

TEST(ValueText, ParseInt)
{
    // Blanks around the number are dropped, blanks inside it are not. One past either end of the
    // int32_t range gives nullopt, not a wrapped or clamped number.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"42", 42}, {" 42 ", 42}, {"\t-7\n", -7}, {"+7", 7}, {"-0", 0}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {" ", std::nullopt}, {"-", std::nullopt}, {"4 2", std::nullopt}, {"5.5", std::nullopt},
        {"5.0", std::nullopt}, {"0x10", std::nullopt}, {"1e3", std::nullopt}, {"abc", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ValueText::ParseInt(text), expected) << '"' << text << '"';
}

TEST(ValueText, ParseFloat)
{
    // Too small turns into 0 (1e-50), but too large for a float is refused (1e40). So are inf and
    // nan, unlike the Infinity and NaN that FromFloat writes.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"1", 1.0f}, {" 2.5 ", 2.5f}, {"-3", -3.0f}, {"+4", 4.0f}, {".5", 0.5f}, {"5.", 5.0f},
        {"1E-05", 1e-05f}, {"1e+3", 1000.0f}, {"1e-50", 0.0f},
        {"1e40", std::nullopt}, {"-1e39", std::nullopt}, {"1e400", std::nullopt},
        {"", std::nullopt}, {".", std::nullopt}, {"abc", std::nullopt}, {"1.2.3", std::nullopt},
        {"1e", std::nullopt}, {"e5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"0x1p3", std::nullopt}, {"1,5", std::nullopt}, {"- 1", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ValueText::ParseFloat(text), expected) << '"' << text << '"';
}

TEST(ValueText, ParseBool)
{
    // Letter case and outer blanks are ignored, but the whole word must match and numbers do not
    // count.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true", true}, {"True", true}, {"TRUE", true}, {" false ", false}, {"False", false},
        {"1", std::nullopt}, {"0", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}, {"truely", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ValueText::ParseBool(text), expected) << '"' << text << '"';
}

} // namespace
