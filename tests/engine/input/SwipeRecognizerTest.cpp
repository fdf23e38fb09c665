/*
 * Feeds made-up pointer presses, moves and releases to a SwipeRecognizer and checks what its
 * callbacks hand back. The static Classify is tested alone on plain deltas; the callbacks are
 * tested through one recognizer reused for several gestures, so state left over from one gesture
 * would show in the next.
 */
#include "engine/input/SwipeRecognizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Swipe;
using engine::SwipeDirection;
using engine::SwipeRecognizer;

TEST(SwipeRecognizer, EightDirectionsWithScreenYDown)
{
    struct Case {
        glm::vec2 delta;
        SwipeDirection expected;
    };
    // The last two cases sit on either side of a boundary: atan(40/100) is 21.8 degrees and still
    // Right, atan(42/100) is 22.8 and already UpRight.
    const Case cases[] = {
        {{100, 0}, SwipeDirection::Right},     {{-100, 0}, SwipeDirection::Left},
        {{0, -100}, SwipeDirection::Up},       {{0, 100}, SwipeDirection::Down},
        {{70, -70}, SwipeDirection::UpRight},  {{-70, -70}, SwipeDirection::UpLeft},
        {{70, 70}, SwipeDirection::DownRight}, {{-70, 70}, SwipeDirection::DownLeft},
        {{100, -40}, SwipeDirection::Right},   {{100, -42}, SwipeDirection::UpRight}, // 22.5 degrees splits them
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwipeRecognizer::Classify(c.delta), c.expected) << c.delta.x << "," << c.delta.y;
}

TEST(SwipeRecognizer, ReportsStartMovesAndOneEnd)
{
    SwipeRecognizer r;
    std::vector<Swipe> starts, ends;
    int moves = 0;
    r.onSwipeStart = [&](const Swipe& s) { starts.push_back(s); };
    r.onSwipe = [&](const Swipe&) { ++moves; };
    r.onSwipeEnd = [&](const Swipe& s) { ends.push_back(s); };

    r.PointerDown({500, 1000});
    r.PointerMove({505, 1000}); // under the start distance
    EXPECT_TRUE(starts.empty());
    r.PointerMove({400, 1000});
    r.PointerMove({300, 1010});
    r.PointerUp({200, 1010});
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(ends[0].direction, SwipeDirection::Left);
    // Measured straight from press to release: sqrt(300^2 + 10^2) = 300.2. The path through the
    // moves would be about 310.5.
    EXPECT_NEAR(ends[0].length, 300.2f, 0.1f);

    r.PointerUp({0, 0}); // no press: nothing
    EXPECT_EQ(ends.size(), 1u);

    r.PointerDown({0, 0});
    r.PointerUp({5, 5});
    EXPECT_EQ(ends.back().direction, SwipeDirection::None) << "a tap is no swipe";

    r.PointerDown({0, 0});
    r.PointerMove({300, 0});
    r.PointerMove({0, 30});
    r.PointerUp({0, 30});
    // The net delta (0, 30) alone points down, so the path in between must count too.
    EXPECT_EQ(ends.back().direction, SwipeDirection::Other) << "a there-and-back path";
}

} // namespace
