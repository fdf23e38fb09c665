// How far a held shoot key drags from the ball towards the aim marker: the
// hold's share of FULL_POWER_SHARE of the drag's time limit, so a short hold
// falls short as a short drag does, and the marker is reached before the
// limit fires.
#include "match/MatchKeyInput.h"

#include <gtest/gtest.h>

namespace {

using App::Stadium::MatchKeyInput;

TEST(MatchKeyInputTest, TheDragGrowsWithTheHoldUpToTheMarker)
{
    const glm::vec2 ball{500, 100}, marker{700, 900};
    struct Case {
        float hold, limit;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, ball},
        {0.3f, 1.0f, {600, 500}},  // half of full power (0.6 s)
        {0.6f, 1.0f, marker},
        {0.9f, 1.0f, marker},      // full power until the limit fires
        {0.12f, 0.4f, {600, 500}}, // a shorter limit: full power sooner
        {0.5f, 0.0f, marker},      // no limit: at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hold << " s of " << c.limit);
        const glm::vec2 p = MatchKeyInput::DragPoint(ball, marker, c.hold, c.limit);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    }
    EXPECT_LT(MatchKeyInput::FULL_POWER_SHARE, 1.0f);
}

} // namespace
