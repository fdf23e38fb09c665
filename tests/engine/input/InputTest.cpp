#include "engine/input/Input.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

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

} // namespace
