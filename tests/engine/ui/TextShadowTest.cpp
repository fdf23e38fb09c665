// Text shadows: a dark copy under the label, offset, fading with it, and
// nothing extra unless asked.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(TextShadow, DrawnFirstOffsetInItsColourAndFadingWithTheText)
{
    Text text;
    text.SetText("<color=#ff8000>Wales</color> 3");
    text.color = Color::White();
    const UiRect rect{100, 200, 300, 80};

    UiDrawList plain;
    text.Paint(plain, rect, 1.f);
    ASSERT_EQ(plain.Commands().size(), 1u) << "no shadow unless one is asked for";

    text.shadowColor = {0.f, 0.f, 0.1f, 0.8f};
    text.shadowOffset = {4.f, 5.f};
    UiDrawList list;
    text.Paint(list, rect, 0.5f);
    ASSERT_EQ(list.Commands().size(), 2u);
    const UiDrawCommand& shadow = list.Commands()[0];
    const UiDrawCommand& label = list.Commands()[1];
    EXPECT_FLOAT_EQ(shadow.rect.x, 104.f);
    EXPECT_FLOAT_EQ(shadow.rect.y, 205.f);
    EXPECT_FLOAT_EQ(label.rect.x, 100.f);
    EXPECT_FLOAT_EQ(shadow.textStyle.fontSize, label.textStyle.fontSize);
    ASSERT_EQ(shadow.spans.size(), label.spans.size());
    for (size_t i = 0; i < shadow.spans.size(); ++i) {
        EXPECT_EQ(shadow.spans[i].text, label.spans[i].text);
        // Every span, coloured or not, casts the same shadow; half-faded text a half-faded one.
        EXPECT_FLOAT_EQ(shadow.spans[i].color.b, 0.1f);
        EXPECT_FLOAT_EQ(shadow.spans[i].color.a, 0.4f);
    }
    EXPECT_NEAR(label.spans[0].color.g, 128.f / 255.f, 0.01f) << "the label keeps its own colours";

    UiDrawList hidden;
    text.Paint(hidden, rect, 0.f);
    EXPECT_TRUE(hidden.Commands().empty()) << "invisible text casts no shadow";
}

} // namespace
