#include "engine/input/Input.h"

#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST(InputTest, APressIsSeenDuringTheNextFrameOnly)
{
    testing_support::HeadlessGame game;
    engine::Input::Reset();
    std::vector<int64_t> seen;
    struct Probe : engine::Component {
        std::vector<int64_t>* seen = nullptr;
        void Update() override
        {
            if (engine::Input::GetKeyDown(engine::Key::Back))
                seen->push_back(engine::Time::FrameCount());
        }
    };
    engine::GameObject::Create("Probe")->AddComponent<Probe>()->seen = &seen;
    game.RunFrames(2);
    engine::Input::PressKey(engine::Key::Back); // between frames
    game.RunFrames(3);
    // ...and from a hook of the input phase, as the platform and automation do.
    int hook = game.GetEngine().AddHook(engine::FramePhase::Input, [] {
        if (engine::Time::FrameCount() == 6)
            engine::Input::PressKey(engine::Key::Back);
    });
    game.RunFrames(4);
    game.GetEngine().RemoveHook(hook);
    EXPECT_EQ(seen, (std::vector<int64_t>{3, 7}));
    engine::Input::Reset();
}

// What each frame reads of a key that goes down, repeats, is held and goes
// up: "down" and "up" for one frame, "held" in between, repeats only through
// GetKeyRepeat; a press and release between two frames still reads as down.
TEST(InputTest, KeysAndButtonsAreDownHeldAndUpFrameByFrame)
{
    using engine::Input;
    using engine::Key;
    using engine::PadButton;
    testing_support::HeadlessGame game;
    Input::Reset();
    std::string frames;
    struct Probe : engine::Component {
        std::string* out = nullptr;
        void Update() override
        {
            std::string f;
            if (Input::GetKeyDown(Key::Space)) f += "D";
            if (Input::GetKeyRepeat(Key::Space)) f += "R";
            if (Input::GetKey(Key::Space)) f += "H";
            if (Input::GetKeyUp(Key::Space)) f += "U";
            if (Input::GetPadButtonDown(PadButton::A)) f += "a";
            if (Input::GetPadButton(PadButton::A)) f += "h";
            if (Input::GetPadButtonUp(PadButton::A)) f += "u";
            *out += (f.empty() ? "-" : f) + " ";
        }
    };
    engine::GameObject::Create("Probe")->AddComponent<Probe>()->out = &frames;
    // Frame by frame, each step before the frame it is seen in.
    const std::vector<std::function<void()>> steps = {
        [] { Input::SetKeyDown(Key::Space); },
        [] {},
        [] { Input::SetKeyDown(Key::Space, true); }, // the platform's auto-repeat
        [] { Input::SetKeyDown(Key::Space); },       // a second down while held changes nothing
        [] { Input::SetKeyUp(Key::Space); },
        [] { Input::SetKeyUp(Key::Space); },         // up again: nothing
        [] { Input::SetKeyDown(Key::Space); Input::SetKeyUp(Key::Space); },
        [] { Input::SetPadButton(PadButton::A, true); },
        [] { Input::SetPadButton(PadButton::A, false); },
    };
    for (const auto& step : steps) {
        step();
        game.RunFrames(1);
    }
    EXPECT_EQ(frames, "DRH H RH H U - DRHU ah u ");
    Input::Reset();
}

// The stick flicks once per push past FLICK_ON, and again only after coming
// back under FLICK_OFF; arrows, the cross and the stick all point.
TEST(InputTest, DirectionsComeFromArrowsTheCrossAndStickFlicks)
{
    using engine::Direction;
    using engine::Input;
    testing_support::HeadlessGame game;
    Input::Reset();
    std::vector<std::string> seen;
    struct Probe : engine::Component {
        std::vector<std::string>* out = nullptr;
        void Update() override
        {
            static constexpr const char* names[] = {"up", "down", "left", "right"};
            std::string f;
            for (int d = 0; d < 4; ++d)
                if (Input::GetDirectionDown(static_cast<Direction>(d))) f += names[d];
            out->push_back(f);
        }
    };
    engine::GameObject::Create("Probe")->AddComponent<Probe>()->out = &seen;
    const std::vector<std::function<void()>> steps = {
        [] { Input::SetLeftStick({-0.7f, 0.1f}); },
        [] { Input::SetLeftStick({-1.0f, 0.2f}); }, // still out: no second flick
        [] { Input::SetLeftStick({-0.4f, 0.0f}); }, // between the two thresholds
        [] { Input::SetLeftStick({0.0f, 0.9f}); },  // straight on to up, without coming back
        [] { Input::SetLeftStick({0.0f, 0.1f}); },
        [] { Input::SetLeftStick({0.2f, -0.8f}); },
        [] { Input::SetLeftStick({0.f, 0.f}); Input::SetKeyDown(engine::Key::Right); },
        [] { Input::SetKeyUp(engine::Key::Right); Input::SetPadButton(engine::PadButton::DpadUp, true); },
    };
    for (const auto& step : steps) {
        step();
        game.RunFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "", "", "", "", "down", "right", "up"}));

    Input::SetKeyDown(engine::Key::Left);
    Input::SetLeftStick({0.1f, 0.1f}); // inside the dead zone
    game.RunFrames(1);
    // Left on the keys and up on the cross (still held): a diagonal, no longer than 1.
    const glm::vec2 p = Input::Pointing();
    EXPECT_NEAR(p.x, -1.f / std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR(p.y, 1.f / std::sqrt(2.f), 1e-5f);
    Input::Reset();
}

// A direction held steps a menu at once, again REPEAT_DELAY into the hold and
// every REPEAT_INTERVAL after, whichever of the three ways holds it, and stops
// when it is let go; the platform's own key repeats step nothing extra, and a
// press reads as down once however long it is held (a dive).
TEST(InputTest, AHeldDirectionRepeatsOnItsOwnClockAndIsDownOnce)
{
    using engine::Direction;
    using engine::Input;
    testing_support::HeadlessGame game; // 60 frames a second
    struct Probe : engine::Component {
        std::vector<double>* steps = nullptr;
        int* downs = nullptr;
        void Update() override
        {
            if (Input::GetDirectionRepeat(Direction::Down)) steps->push_back(engine::Time::UnscaledTime());
            if (Input::GetDirectionDown(Direction::Down)) ++*downs;
        }
    };
    const struct {
        const char* name;
        std::function<void()> hold, release;
    } ways[] = {
        {"arrow", [] { Input::SetKeyDown(engine::Key::Down); }, [] { Input::SetKeyUp(engine::Key::Down); }},
        {"cross", [] { Input::SetPadButton(engine::PadButton::DpadDown, true); },
         [] { Input::SetPadButton(engine::PadButton::DpadDown, false); }},
        {"stick", [] { Input::SetLeftStick({0.1f, -0.9f}); }, [] { Input::SetLeftStick({0.f, 0.f}); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Input::Reset();
        std::vector<double> steps;
        int downs = 0;
        auto* probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
        probe->steps = &steps;
        probe->downs = &downs;
        const double start = engine::Time::UnscaledTime();
        way.hold();
        for (int frame = 0; frame < 64; ++frame) { // a little over a second held
            if (frame % 2 == 1 && way.name == std::string("arrow"))
                Input::SetKeyDown(engine::Key::Down, true); // the system's repeats, thirty a second
            game.RunFrames(1);
        }
        way.release();
        game.RunFrames(30);
        // At once, then at 0.4, 0.52, 0.64, 0.76, 0.88 and 1.0 s (a frame either way).
        ASSERT_EQ(steps.size(), 7u);
        EXPECT_NEAR(steps[0] - start, 1.0 / 60.0, 1e-6);
        EXPECT_NEAR(steps[1] - start, Input::REPEAT_DELAY, 1.0 / 60.0);
        for (size_t i = 2; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i] - steps[i - 1], Input::REPEAT_INTERVAL, 1.0 / 60.0 + 1e-6) << i;
        EXPECT_EQ(downs, 1);
        engine::Destroy(probe->GetGameObject());
        game.RunFrames(1);
    }
    Input::Reset();
}

// The device the player last pressed with: each press of keys, a pad or the
// pointer takes over; letting go, the back key, a stick at rest and the
// platform's key repeats leave it as it was.
TEST(InputTest, TheLastDevicePressedIsKept)
{
    using engine::Input;
    using engine::InputDevice;
    testing_support::HeadlessGame game;
    Input::Reset();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Pointer) << "before anything is pressed";
    engine::EventSystem events;
    const struct {
        const char* what;
        std::function<void()> step;
        InputDevice expected;
    } steps[] = {
        {"an arrow", [] { Input::SetKeyDown(engine::Key::Left); }, InputDevice::Keys},
        {"its release", [] { Input::SetKeyUp(engine::Key::Left); }, InputDevice::Keys},
        {"the stick in its dead zone", [] { Input::SetLeftStick({0.1f, 0.05f}); }, InputDevice::Keys},
        {"the stick pushed", [] { Input::SetLeftStick({0.5f, 0.0f}); }, InputDevice::Pad},
        {"the stick back", [] { Input::SetLeftStick({0.0f, 0.0f}); }, InputDevice::Pad},
        {"a tap", [&] { events.PointerDown({10.f, 10.f}); events.PointerUp({10.f, 10.f}); }, InputDevice::Pointer},
        {"the back key", [] { Input::PressKey(engine::Key::Back); }, InputDevice::Pointer},
        {"a pad button", [] { Input::SetPadButton(engine::PadButton::A, true); }, InputDevice::Pad},
        {"its release", [] { Input::SetPadButton(engine::PadButton::A, false); }, InputDevice::Pad},
        {"space", [] { Input::SetKeyDown(engine::Key::Space); }, InputDevice::Keys},
        {"the cross", [] { Input::SetPadButton(engine::PadButton::DpadUp, true); }, InputDevice::Pad},
        {"a mouse press", [&] { events.PointerDown({20.f, 20.f}); }, InputDevice::Pointer},
        {"a key pressed and let go between frames", [] { Input::PressKey(engine::Key::Enter); }, InputDevice::Keys},
    };
    for (const auto& s : steps) {
        s.step();
        game.RunFrames(1);
        EXPECT_EQ(Input::LastDevice(), s.expected) << s.what;
    }
    Input::Reset();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Pointer);
}

} // namespace
