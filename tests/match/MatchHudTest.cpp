// The score bar and pause button over a real (headless) match: the bar shows
// both teams (the user's in orange), the running score and one icon per
// kick, and the pause button raises the pause.
#include "MatchFixture.h"

#include "common/ColorPool.h"
#include "common/UiColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using match_test::MatchFixture;

struct PauseCounter {
    int pauses = 0;
    void OnPause() { ++pauses; }
};

class MatchHudTest : public MatchFixture {
protected:
    engine::GameObject* Find(const std::string& path) const
    {
        engine::Transform* t = loader->GetGameObject()->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    std::string TextAt(const std::string& path) const
    {
        engine::GameObject* go = Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    int IconsUnder(const std::string& row, const std::string& name) const
    {
        int count = 0;
        if (engine::GameObject* holder = Find(row))
            for (engine::GameObject* slot : holder->Children())
                for (engine::GameObject* icon : slot->Children())
                    count += icon->Name() == name && !icon->IsDestroying() ? 1 : 0;
        return count;
    }
};

TEST_F(MatchHudTest, TheBarFollowsTheScoreKickByKick)
{
    // User kicks first: goal, then the opponent scores, then the user is saved.
    Begin({"G", "G", "S"});
    game.RunFrames(2);
    EXPECT_EQ(TextAt("TopBar/Name0"), "Userland");
    EXPECT_EQ(TextAt("TopBar/Name1"), "Otherland");
    EXPECT_EQ(TextAt("TopBar/Goals0"), "0");
    EXPECT_EQ(TextAt("TopBar/Goals1"), "0");
    const auto* userName = Find("TopBar/Name0")->GetComponent<engine::Text>();
    EXPECT_EQ(userName->color, App::ToUiColor(App::ColorPool::Ins().Orange)) << "the user's team stands out";
    EXPECT_EQ(Find("TopBar/Name1")->GetComponent<engine::Text>()->color, engine::Color::White());

    // The opponent's second whistle: three kicks are decided, the fourth not yet.
    ASSERT_TRUE(PlayUntil([&] { return loader->TeamBTurn() == 2; }, 120.0));
    game.RunFrames(2);
    EXPECT_EQ(TextAt("TopBar/Goals0"), "1") << "user: one goal, one saved";
    EXPECT_EQ(TextAt("TopBar/Goals1"), "1");
    EXPECT_EQ(IconsUnder("TopBar/Kicks/HomeKicks", "GreenKickIcon"), 1);
    EXPECT_EQ(IconsUnder("TopBar/Kicks/HomeKicks", "RedKickIcon"), 1);
    EXPECT_EQ(IconsUnder("TopBar/Kicks/AwayKicks", "GreenKickIcon"), 1);
    EXPECT_EQ(TextAt("TopBar/Goals0"), std::to_string(match->GoalA));
    EXPECT_EQ(TextAt("TopBar/Goals1"), std::to_string(match->GoalB));
}

TEST_F(MatchHudTest, ThePauseButtonRaisesPause)
{
    PauseCounter counter;
    engine::Connection pause = App::AppActions::Pause().Connect(&counter, &PauseCounter::OnPause);
    Begin();
    game.RunFrames(1);
    engine::GameObject* button = Find("BotBar/PauseBtn");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<engine::Button>(), nullptr);
    button->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(counter.pauses, 1);
}

} // namespace
