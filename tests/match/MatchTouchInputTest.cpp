/*
 * Sends swipes from a recognizer through the swipe loader to a running match where the user keeps
 * goal. After the whistle a swipe to the wrong side must leave the guided kick waiting, and the
 * left swipe must release it.
 */
#include "MatchFixture.h"

#include "engine/input/SwipeRecognizer.h"
#include "match/ETSwipeLoader.h"
#include "match/MatchTouchInputHost.h"

namespace {

using App::MatchStateLoader;
using match_test::MatchFixture;

class SwipeOnTheMatch : public MatchFixture {
protected:
    SwipeOnTheMatch() : MatchFixture(false) { App::Stadium::TouchInputHost::SetCurrent(&host); }
    // The current host is a global that points at a member of this fixture, so it is cleared
    // before that member goes.
    ~SwipeOnTheMatch() override { App::Stadium::TouchInputHost::SetCurrent(nullptr); }

    void Swipe(glm::vec2 delta)
    {
        // Both events come at once, and only the end point varies: {-200, 40} lifts the pointer at
        // (300, 540).
        recognizer.PointerDown({500, 500});
        recognizer.PointerUp(glm::vec2(500, 500) + delta);
    }

    App::Stadium::MatchTouchInputHost host;
    engine::SwipeRecognizer recognizer;
};

TEST_F(SwipeOnTheMatch, LeftSwipeCatchesTheGuidedKick)
{
    prefs->isGuidedToCatch = false;
    App::AppManager::Ins()->OppoLevel = 3;
    Begin({}, false);
    auto* swipes = engine::GameObject::Create("Swipes")->AddComponent<App::Stadium::ETSwipeLoader>();
    swipes->SetRecognizer(&recognizer);
    ASSERT_EQ(loader->CSM(), MatchStateLoader::State::Keeper);
    EXPECT_EQ(host.CurrentScreen(), App::Stadium::TouchInputHost::Screen::Match);
    ASSERT_TRUE(RunToWhistle());
    game.Advance(1.1);
    Swipe({200, -30}); // right: the wrong area for the guided kick
    game.Advance(0.5);
    EXPECT_FALSE(loader->IsRealOppoBallShoot());
    Swipe({-200, 40});
    EXPECT_TRUE(capture.Contains("[On_SwipeEnd] gesture.swipe=Left"));
    EXPECT_TRUE(capture.Contains(engine::LogPriority::Success, "[Catch] Correct area=CatchAreaLeft"));
    game.RunFrames(2);
    EXPECT_TRUE(loader->IsRealOppoBallShoot());
    // Without a schedule screen, paging reports that nothing happened.
    EXPECT_FALSE(host.GoNextRound());
}

} // namespace
