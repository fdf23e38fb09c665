// The pool's row and button tones against the labels drawn on them: white
// names and numbers, the user's orange name, blue names on white list items.
// Contrast is the usual ratio of relative luminances ((L1 + 0.05) / (L2 + 0.05)).
#include "common/ColorPool.h"
#include "common/UiColor.h"
#include "engine/core/ColorScience.h"

#include <gtest/gtest.h>

namespace {

double Contrast(const glm::vec4& a, const glm::vec4& b) { return engine::ContrastRatio(App::ToUiColor(a), App::ToUiColor(b)); }

TEST(ColorPoolContrast, LabelsReadOnTheGroundsTheyAreDrawnOn)
{
    const App::ColorPool& c = App::ColorPool::Ins();
    const glm::vec4 white{1.f, 1.f, 1.f, 1.f};
    struct Case {
        const char* what;
        glm::vec4 text, ground;
        double least;
    };
    const Case cases[] = {
        {"white on an even row", white, c.Blue_Light, 4.5},
        {"white on an odd row", white, c.Blue_Lighter, 4.5},
        {"white on a qualified or top-three row", white, c.Green_Light, 4.5},
        {"white on a relegation row", white, c.Red, 4.5},
        {"white on a header", white, c.Blue_Dark, 4.5},
        {"white on a locked item or a close button", white, c.Grey, 4.5},
        {"white on the main action's button", white, c.Green, 4.5},
        {"the user's name on an even row", c.Orange_Light, c.Blue_Light, 4.5},
        {"the user's name on an odd row", c.Orange_Light, c.Blue_Lighter, 4.5},
        {"the user's name on a qualified row", c.Orange_Light, c.Green_Light, 4.5},
        {"the user's name on a relegation row", c.Orange_Light, c.Red, 4.5},
        {"a blue name on a white list item", c.Blue_Light, white, 4.5},
        {"an orange count on a white list item", c.Orange_Dark, white, 4.5},
    };
    for (const Case& k : cases)
        EXPECT_GE(Contrast(k.text, k.ground), k.least) << k.what;
    // The two row tones still tell alternate rows apart.
    EXPECT_GT(Contrast(c.Blue_Light, c.Blue_Lighter), 1.2);
}

} // namespace
