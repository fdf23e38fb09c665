#include "engine/input/Input.h"

#include "engine/scene/Component.h"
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

} // namespace
