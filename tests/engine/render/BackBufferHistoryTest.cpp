// Which earlier frame the back buffer holds, from the presents made and the
// age the window tells.
#include "engine/render/BackBufferHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

TEST(BackBufferHistory, FindsTheFrameABackBufferOfEachAgeHolds)
{
    // Each frame is told apart by its layer drawing; -1 is "unknown".
    struct Case {
        const char* name;
        std::vector<int64_t> drawnAfterPresents; // one frame each, in order
        int64_t presents;
        int age;
        int64_t held;
    };
    const std::vector<Case> cases = {
        {"nothing drawn yet", {}, 0, 1, -1},
        {"age unknown", {0, 1, 2}, 3, 0, -1},
        {"kept by copy: the frame presented last", {0, 1, 2}, 3, 1, 2},
        {"two buffers in turn: the one before", {0, 1, 2}, 3, 2, 1},
        {"three buffers", {0, 1, 2}, 3, 3, 0},
        {"a screenshot drawn over the last frame, not yet presented", {0, 1, 1}, 1, 1, 2},
        {"that screenshot once presented", {0, 1, 1}, 2, 1, 2},
        {"a frame and its screenshot, the buffer before them", {0, 1, 1}, 2, 2, 0},
        {"a present of a buffer nothing was drawn into", {0, 1}, 3, 1, -1},
        {"older than any frame kept", {0, 1, 2, 3, 4, 5, 6, 7}, 8, 7, -1},
        {"a negative age", {0, 1}, 2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackBufferHistory history;
        for (size_t i = 0; i < c.drawnAfterPresents.size(); ++i) {
            DrawnFrame frame;
            frame.presentsBefore = c.drawnAfterPresents[i];
            frame.layerRedraws = static_cast<int64_t>(i);
            history.Add(frame);
        }
        const DrawnFrame* held = history.Held(c.presents, c.age);
        EXPECT_EQ(held ? held->layerRedraws : -1, c.held);
    }
}

} // namespace
