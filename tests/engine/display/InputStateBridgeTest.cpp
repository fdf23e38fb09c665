// The window's key and controller events reach the Input state the game
// reads: Esc (the back key) among them, which before the bridge reached
// nothing on the desktop; a controller pulled out lets go of what it held.
#include "engine/display/Display.h"
#include "engine/display/InputStateBridge.h"
#include "engine/input/Input.h"
#include "engine/platform/NullWindow.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(InputStateBridgeTest, KeysButtonsAndTheStickReachInput)
{
    testing_support::HeadlessGame game;
    Input::Reset();
    NullWindow window;
    auto renderer = window.CreateRenderer();
    Display display(game.GetEngine(), window, *renderer);
    InputStateBridge bridge(display);

    window.Push(InputEvent::KeyPress(KeyCode::Back));
    window.Push(InputEvent::KeyPress(KeyCode::Space));
    window.Push(InputEvent::KeyPress(KeyCode::Tab)); // not a key the game reads
    window.Push(InputEvent::Pad(PadButton::A, true));
    window.Push(InputEvent::Stick({0.f, 0.9f}));
    game.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(Input::GetDirectionDown(Direction::Up));

    InputEvent repeat = InputEvent::KeyPress(KeyCode::Space);
    repeat.repeat = true;
    window.Push(repeat);
    window.Push(InputEvent::KeyRelease(KeyCode::Back));
    game.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyRepeat(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Back));
    EXPECT_TRUE(Input::GetPadButton(PadButton::A));

    InputEvent removed = InputEvent::Of(InputEventType::PadRemoved);
    removed.text = "Test Pad";
    window.Push(removed);
    game.RunFrames(1);
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::A));
    EXPECT_EQ(Input::LeftStick(), glm::vec2(0.f));
    Input::Reset();
}

} // namespace
