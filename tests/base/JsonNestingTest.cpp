// Outside JSON nested deeper than the limit is refused before anything
// recurses over it; brackets inside strings are text, not nesting.
#include "base/JsonNesting.h"
#include "tournaments/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using App::JsonNesting;

// Wraps inner in depth pairs of square brackets, so Nested(2) gives [[1]].
std::string Nested(int depth, const std::string& inner = "1")
{
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonNesting, RefusesOnlyTextsNestedPastTheLimit)
{
    struct Case {
        std::string name;
        std::string text;
        bool within;
    };
    const int limit = JsonNesting::MAX_DEPTH;
    // Depth is what is open at one moment, not a total. The siblings row has one outer bracket
    // around 10 levels and then limit - 1 levels, which peaks at exactly the limit. An object
    // inside limit arrays makes limit + 1.
    const Case cases[] = {
        {"at the limit", Nested(limit), true},
        {"one past", Nested(limit + 1), false},
        {"objects count too", std::string(limit, '[') + R"({"a":1})" + std::string(limit, ']'), false},
        {"a backend answer 100,000 deep", R"({"results":)" + Nested(100000) + "}", false},
        {"siblings do not add up", "[" + std::string(1000, ' ') + Nested(10) + "," + Nested(limit - 1) + "]", true},
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", true},
        {"an escaped quote keeps the string open", R"(["\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", true},
        {"an escaped backslash closes it", "[\"\\\\\"" + std::string(limit, '[') + "]", false},
        {"closers without openers", std::string(500, ']') + Nested(limit), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonNesting::Within(c.text), c.within);
        // Texts within the limit are not parsed here, since the one that starts with unmatched
        // closers is shallow enough but still not valid JSON.
        if (c.within)
            continue;
        EXPECT_THROW((void)JsonNesting::Parse(c.text), std::exception);
        EXPECT_THROW((void)JsonNesting::ParseOrdered(c.text), std::exception);
    }
    // A text exactly at the limit has to parse and come back unchanged, not merely pass the check.
    EXPECT_EQ(JsonNesting::Parse(Nested(limit)).dump(), Nested(limit));
}

TEST(JsonNesting, ThePullReaderOfSavesAndDataHasTheSameLimit)
{
    const std::string deep = R"({"Teams":)" + Nested(100000) + "}";
    App::JsonReader reader(deep);
    try {
        reader.Skip();
        FAIL() << "a text 100,000 deep was read";
    } catch (const App::FormatError& error) {
        // The number 64 is written out here, unlike MAX_DEPTH in the test above, so a new limit
        // has to be entered here too.
        EXPECT_NE(std::string(error.what()).find("nested deeper than 64 levels"), std::string::npos) << error.what();
    }
}

} // namespace
