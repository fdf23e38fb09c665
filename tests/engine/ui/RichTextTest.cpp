/*
 * Checks how colour markup is split into spans and stripped down to its visible text, and which
 * colour notations are accepted. Both tests call static functions of RichText directly, so they
 * need neither an engine nor a canvas.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::RichText;

TEST(RichTextTest, SplitsColourRunsAndKeepsWhatItDoesNotKnow)
{
    struct Case {
        const char* markup;
        const char* visible;
        size_t spans;
    };
    // In the nested row the inner closing tag ends c alone, so d is a span of its own: a, b, c, d
    // and e make five.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<color=#FF8000>12</color> pts", "12 pts", 2},
        {"a<color=red>b<color=#00F>c</color>d</color>e", "abcde", 5},
        {"<color=\"white\">x</color>", "x", 1},
        {"<color=nonsense>x</color>", "<color=nonsense>x</color>", 1},
        {"stray </color> close", "stray </color> close", 1},
        {"<color=#12>x", "<color=#12>x", 1},
        {"open <color=red>never closed", "open never closed", 2},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Strip(c.markup), c.visible) << c.markup;
        EXPECT_EQ(RichText::Parse(c.markup, Color::Black()).size(), c.spans) << c.markup;
    }
}

TEST(RichTextTest, ParsesColourForms)
{
    EXPECT_EQ(RichText::ParseColor("#FFFFFF"), Color::White());
    EXPECT_EQ(RichText::ParseColor("#000"), Color::Black());
    auto half = RichText::ParseColor("#FF000080");
    ASSERT_TRUE(half);
    // The last two digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(half->a, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(RichText::ParseColor("red"), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("Red"));
}

} // namespace
