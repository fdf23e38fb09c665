// The window's focus and background events come out as application events,
// in the order the window reported them, and nothing else does.
#include "engine/app/ApplicationEvents.h"
#include "engine/display/ApplicationEventBridge.h"
#include "engine/display/Display.h"
#include "engine/platform/NullWindow.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

struct BridgeListener {
    std::vector<std::string> heard;
    // Subscribed for the listener's lifetime. The vector is declared before both connections, so
    // it is built before them and destroyed after them, and a handler always has it to write to.
    Connection focus = ApplicationEvents::Focus().Connect(this, &BridgeListener::OnFocus);
    Connection pause = ApplicationEvents::Pause().Connect(this, &BridgeListener::OnPause);

    void OnFocus(bool has) { heard.push_back(has ? "focus" : "blur"); }
    void OnPause(bool paused) { heard.push_back(paused ? "pause" : "resume"); }
};

TEST(ApplicationEventBridgeTest, WindowFocusAndBackgroundBecomeApplicationEvents)
{
    testing_support::HeadlessGame game;
    NullWindow window;
    auto renderer = window.CreateRenderer();
    Display display(game.GetEngine(), window, *renderer);
    BridgeListener listener;
    {
        ApplicationEventBridge bridge(display);
        window.Push(InputEvent::Of(InputEventType::FocusLost));
        // The pointer and key events among the others must leave no trace in what the listener
        // hears.
        window.Push(InputEvent::Pointer(InputEventType::PointerDown, {5, 5}));
        window.Push(InputEvent::Of(InputEventType::EnteredBackground));
        window.Push(InputEvent::Of(InputEventType::EnteredForeground));
        window.Push(InputEvent::KeyPress(KeyCode::Back));
        window.Push(InputEvent::Of(InputEventType::FocusGained));
        // Pushed events wait in the window until a frame runs; this one frame delivers all six, in
        // the order of the pushes.
        game.RunFrames(1);
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
        EXPECT_TRUE(ApplicationEvents::HasFocus());
        window.Push(InputEvent::Of(InputEventType::FocusLost));
        game.RunFrames(1);
        EXPECT_FALSE(ApplicationEvents::HasFocus());
        // Drops the "blur" of the second focus loss, the fifth entry, so that the list is back at
        // four and the last check shows whether anything was added after the bridge went.
        listener.heard.pop_back();
    }
    // Gone with the bridge: the display's events no longer reach anyone.
    window.Push(InputEvent::Of(InputEventType::FocusGained));
    game.RunFrames(1);
    EXPECT_EQ(listener.heard.size(), 4u);
}

} // namespace
