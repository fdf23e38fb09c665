// Best-fit labels: a text too long for its rect is drawn smaller, down to
// its smallest size, and only when asked.
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Paints into a fresh list and reads back the size the label was really drawn at. With no command
// the expectation fails and 0 is returned, so front() is not called on an empty list.
float DrawnSize(const Text& text, const UiRect& rect)
{
    UiDrawList list;
    text.Paint(list, rect, 1.f);
    EXPECT_EQ(list.Commands().size(), 1u);
    return list.Commands().empty() ? 0.f : list.Commands().front().textStyle.fontSize;
}

TEST(TextFit, ALongNameShrinksOntoOneLineAShortOneKeepsItsSize)
{
    Text text;
    text.SetText("Bosnia and Herzegovina");
    text.fontSize = 38.f;
    text.wrap = false;
    const UiRect column{0, 0, 360, 70};
    EXPECT_FLOAT_EQ(DrawnSize(text, column), 38.f) << "without bestFit the size is the size";

    text.bestFit = true;
    const float fitted = DrawnSize(text, column);
    EXPECT_LT(fitted, 38.f);
    EXPECT_GE(fitted, text.minFontSize);
    UiTextStyle style = text.Style();
    style.fontSize = fitted;
    // Measured anew at the drawn size, so the test does not lean on Paint's own choice; half a
    // unit of slack is allowed.
    EXPECT_LE(MeasureText(UiSystem::Fonts(), text.Spans(), style, 0.f).x, column.width + 0.5f);

    // The size reached for the long name must not stick: the same label starts again from
    // fontSize.
    text.SetText("Wales");
    EXPECT_FLOAT_EQ(DrawnSize(text, column), 38.f);
}

TEST(TextFit, NeverBelowTheSmallestSizeAndWrappedTextFitsByHeight)
{
    Text text;
    text.SetText("An extremely long tournament name that cannot possibly fit");
    text.fontSize = 60.f;
    text.bestFit = true;
    text.minFontSize = 30.f;
    text.wrap = false;
    // The text is too wide for 100 units even at 30, and the smallest size wins over the rect.
    EXPECT_FLOAT_EQ(DrawnSize(text, {0, 0, 100, 40}), 30.f);

    text.wrap = true; // two lines fit in a tall box at a smaller size
    const float wrapped = DrawnSize(text, {0, 0, 600, 100});
    EXPECT_LT(wrapped, 60.f);
    UiTextStyle style = text.Style();
    style.fontSize = wrapped;
    // With wrapping on, the width is given and the height decides: the lines together must stay
    // within 100.
    EXPECT_LE(MeasureText(UiSystem::Fonts(), text.Spans(), style, 600.f).y, 100.5f);
}

} // namespace
