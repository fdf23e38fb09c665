// Focus and pause reach every subscriber, in order, and leave with them.
#include "engine/app/ApplicationEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Connects itself while its members are initialised, so the list is declared first: it exists
// before a callback can come and outlives both connections on destruction. The connections hold
// this object's address, so it must stay where it was built.
struct Listener {
    std::vector<std::string> heard;
    engine::Connection focus = engine::ApplicationEvents::Focus().Connect(this, &Listener::OnFocus);
    engine::Connection pause = engine::ApplicationEvents::Pause().Connect(this, &Listener::OnPause);

    void OnFocus(bool has) { heard.push_back(has ? "focus" : "blur"); }
    void OnPause(bool paused) { heard.push_back(paused ? "pause" : "resume"); }
};

TEST(ApplicationEventsTest, SubscribersHearFocusAndPauseUntilTheyGo)
{
    std::vector<std::string> heard;
    {
        Listener listener;
        engine::ApplicationEvents::Focus().Raise(true);
        engine::ApplicationEvents::Pause().Raise(true);
        engine::ApplicationEvents::Pause().Raise(false);
        engine::ApplicationEvents::Focus().Raise(false);
        // Copied out because the listener, and its list with it, ends at the closing brace, which
        // also drops both connections.
        heard = listener.heard;
    }
    engine::ApplicationEvents::Focus().Raise(true); // nobody left to hear it
    EXPECT_EQ(heard, (std::vector<std::string> {"focus", "pause", "resume", "blur"}));
    EXPECT_TRUE(engine::ApplicationEvents::Focus().IsEmpty());
}

} // namespace
