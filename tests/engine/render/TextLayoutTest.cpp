// Text layout with the stand-in font's fixed proportions (size 10: letters
// 6 px wide, spaces 3.2 px, lines 11.7 px), so positions are exact.
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

std::vector<std::string> Lines(const TextLayoutResult& r)
{
    // Rebuild the text of each line from the glyph baselines.
    std::vector<std::string> lines;
    float baseline = -1.0f;
    for (const auto& g : r.glyphs) {
        if (g.pen.y != baseline) {
            lines.emplace_back();
            baseline = g.pen.y;
        }
        lines.back().push_back(static_cast<char>(g.codepoint));
    }
    return lines;
}

TextLayoutResult Layout(const std::string& text, float width, bool wrap = true, TextAlign align = TextAlign::UpperLeft)
{
    ApproxFontLibrary fonts;
    UiTextStyle style;
    style.wrap = wrap;
    style.align = align;
    return LayoutText(fonts, {{text, glm::vec4(1.0f)}}, style, {width, 100.0f}, 10);
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsNewlines)
{
    struct Case {
        std::string text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab cd", 100, true, {"abcd"}},                 // fits on one line
        {"ab cd", 20, true, {"ab", "cd"}},              // "ab cd" is 27.2 wide
        {"ab cd", 20, false, {"abcd"}},                 // no wrapping asked
        {"ab\ncd", 100, true, {"ab", "cd"}},
        {"abcdefgh", 25, true, {"abcd", "efgh"}},       // longer than a line
        {"ab   cd", 14, true, {"ab", "cd"}},            // spaces do not start a line
        {"", 100, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(Layout(c.text, c.width, c.wrap)), c.lines);
    }
}

TEST(TextLayout, AlignsEachLineAndTheBlock)
{
    auto centred = Layout("ab\nabcd", 100, true, TextAlign::MiddleCenter);
    ASSERT_EQ(centred.glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(centred.glyphs[0].pen.x, 44.0f); // (100 - 12) / 2
    EXPECT_FLOAT_EQ(centred.glyphs[2].pen.x, 38.0f); // (100 - 24) / 2
    EXPECT_EQ(centred.lineCount, 2);
    // Two lines of 11.7 in a box of 100: the block starts at 38.3; first baseline +9.3.
    EXPECT_FLOAT_EQ(centred.glyphs[0].pen.y, 48.0f);

    auto right = Layout("ab ", 100, true, TextAlign::LowerRight);
    ASSERT_EQ(right.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(right.glyphs[0].pen.x, 88.0f); // trailing space does not count
    EXPECT_FLOAT_EQ(right.glyphs[0].pen.y, 98.0f); // 100 - 11.7 + 9.3, rounded
}

TEST(TextLayout, MeasuresSpansInCanvasUnits)
{
    ApproxFontLibrary fonts;
    UiTextStyle style;
    style.fontSize = 10.0f;
    glm::vec2 size = MeasureText(fonts, {{"ab", {1, 0, 0, 1}}, {"cd", {0, 1, 0, 1}}}, style);
    EXPECT_FLOAT_EQ(size.x, 24.0f);
    EXPECT_FLOAT_EQ(size.y, 11.7f);
    glm::vec2 wrapped = MeasureText(fonts, {{"ab cd", {1, 1, 1, 1}}}, style, 20.0f);
    EXPECT_FLOAT_EQ(wrapped.x, 12.0f);
    EXPECT_FLOAT_EQ(wrapped.y, 23.4f);
}

TEST(TextLayout, SpanColoursStayWithTheirLetters)
{
    ApproxFontLibrary fonts;
    UiTextStyle style;
    auto r = LayoutText(fonts, {{"a", {1, 0, 0, 1}}, {"b", {0, 0, 1, 1}}}, style, {100, 100}, 10);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_EQ(r.glyphs[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r.glyphs[1].color, glm::vec4(0, 0, 1, 1));
}

TEST(Utf8, DecodesAndReplacesMalformedBytes)
{
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},      // été
        {"\xE2\x82\xAC", U"\u20AC"},                  // euro sign
        {"\xF0\x9F\x8F\x86", U"\U0001F3C6"},          // trophy
        {"a\xFF" "b", U"a\uFFFDb"},                   // stray byte
        {"\xC3", U"\uFFFD"},                          // truncated
        {"\xC0\xAF", U"\uFFFD"},                      // overlong slash
        {"\xED\xA0\x80", U"\uFFFD"},                  // surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
}

} // namespace
