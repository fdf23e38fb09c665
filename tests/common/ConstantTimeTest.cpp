/*
 * Checks that the comparison matches only when the whole text is the same: a different letter
 * case, one character too few or one too many all count as unequal.
 */
#include "common/ConstantTime.h"

#include <gtest/gtest.h>

namespace {

using App::Legacy::ConstantTimeEquals;

TEST(ConstantTimeTest, MatchesOnlyTheWholeExactValue)
{
    struct Case {
        const char* typed;
        const char* expected;
        bool equal;
    };
    const Case cases[] = {
        {"vwp902731", "vwp902731", true},  {"VWP902731", "vwp902731", false}, {"vwp90273", "vwp902731", false},
        {"vwp9027310", "vwp902731", false}, {"", "vwp902731", false},         {"", "", false},
        {"x", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConstantTimeEquals(c.typed, c.expected), c.equal) << c.typed << " / " << c.expected;
}

} // namespace
