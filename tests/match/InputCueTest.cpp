#include "MatchFixture.h"

#include "engine/input/SwipeRecognizer.h"
#include "match/BallLoader.h"
#include "match/ETSwipeLoader.h"
#include "match/InputCue.h"
#include "match/MainCameraLoader.h"
#include "match/MatchTouchInputHost.h"
#include "match/ShootController.h"

namespace {

using App::MatchStateLoader;
using App::Stadium::InputCue;
using App::Stadium::ShootController;
using match_test::MatchFixture;

struct Turn {
    const char* name;
    bool userShoots;
};

// A match played through the real touch input: presses go through the
// shooting control and the swipe recogniser, as the touch surface sends them.
class InputCueTest : public MatchFixture, public testing::WithParamInterface<Turn> {
protected:
    InputCueTest() : MatchFixture(GetParam().userShoots) { App::Stadium::TouchInputHost::SetCurrent(&host); }
    ~InputCueTest() override { App::Stadium::TouchInputHost::SetCurrent(nullptr); }

    void Start()
    {
        camera = App::Stadium::MainCameraLoader::Build();
        camera->StartCoroutine(GetParam().userShoots ? camera->IEMoveToKickerPos(0.0f) : camera->IEMoveToKeeperPos(0.0f));
        auto* touch = engine::GameObject::Create("Touch");
        shoot = touch->AddComponent<ShootController>();
        // Every press lands on the ball and aims inside the goal.
        shoot->CastRay = [this](glm::vec2) -> std::optional<engine::PhysicsHit> {
            engine::PhysicsHit hit;
            hit.gameObject = loader->CurBall() ? loader->CurBall()->GetGameObject() : nullptr;
            hit.point = {1.0f, 1.0f, 0.0f};
            return hit;
        };
        touch->AddComponent<App::Stadium::ETSwipeLoader>()->SetRecognizer(&recognizer);
        Begin({}, false);
        cue = loader->GetRefs().inputCue.Get();
        ASSERT_NE(cue, nullptr);
    }

    // The user's move of this turn; true when the match took it.
    bool Act()
    {
        if (GetParam().userShoots) {
            shoot->OnPointerDown({270, 100});
            shoot->OnDrag({270, 500});
            shoot->OnPointerUp({270, 500});
            return capture.Contains("[ShootByUser] origin point");
        }
        recognizer.PointerDown({270, 500});
        recognizer.PointerUp({70, 520});
        return capture.Contains("[On_SwipeEnd] gesture.swipe=Left");
    }

    [[nodiscard]] bool CueShown() const
    {
        return GetParam().userShoots ? cue->IsBallCueShown() : cue->IsGoalCueShown();
    }

    App::Stadium::MatchTouchInputHost host;
    engine::SwipeRecognizer recognizer;
    App::Stadium::MainCameraLoader* camera = nullptr;
    ShootController* shoot = nullptr;
    InputCue* cue = nullptr;
};

// Frame by frame from the start: while the cue is off a move is dropped, and
// on the first frame it shows the same move is taken.
TEST_P(InputCueTest, ShowsFromTheFrameTheMoveCounts)
{
    Start();
    const MatchStateLoader::State turn =
        GetParam().userShoots ? MatchStateLoader::State::Shooter : MatchStateLoader::State::Keeper;
    ASSERT_EQ(loader->CSM(), turn);
    int frames = 0;
    game.RunFrames(1);
    while (!CueShown() && frames < 600) {
        ASSERT_FALSE(Act()) << "taken before the cue, frame " << frames;
        game.RunFrames(1);
        ++frames;
    }
    ASSERT_TRUE(CueShown()) << "no cue in ten seconds";
    // Dropped moves before it: the cue did not come on at the first frame.
    EXPECT_GT(frames, 10);
    EXPECT_TRUE(Act());
    if (GetParam().userShoots) {
        // The glow stays until the shot, and goes with it.
        game.RunFrames(1);
        EXPECT_FALSE(cue->IsBallCueShown());
    } else {
        // The goal flashes once, then leaves the goal clear for the save.
        game.Advance(InputCue::FLASH_SECONDS + 0.1);
        EXPECT_FALSE(cue->IsGoalCueShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, InputCueTest,
                         testing::Values(Turn{"Shooting", true}, Turn{"Keeping", false}),
                         [](const testing::TestParamInfo<Turn>& test) { return std::string(test.param.name); });

class DragTimerRing : public InputCueTest {};

// The ring shows only while a drag runs and holds the share of the limit left,
// for short and long limits; the limit firing the shot takes it away.
TEST_P(DragTimerRing, EmptiesWithTheDragTimeLimit)
{
    for (const float limit : {0.4f, 1.0f, 2.0f}) {
        SCOPED_TRACE(limit);
        prefs->draggingTimeToShoot = limit;
        if (!cue) Start();
        ASSERT_TRUE(game.RunUntil([&] { return cue->IsBallCueShown(); }, 10.0));
        EXPECT_EQ(cue->RingFill(), 0.0f) << "a ring before any drag";
        shoot->OnPointerDown({270, 100});
        shoot->OnDrag({270, 300});
        for (int step = 0; step < 4; ++step) {
            game.RunFrames(1);
            ASSERT_TRUE(shoot->IsDragging());
            EXPECT_NEAR(cue->RingFill(), shoot->TimeLeftShare(), 1.0f / InputCue::RING_DOTS);
            EXPECT_LT(cue->RingFill(), 1.0f + 1e-6f);
            game.Advance(limit * 0.2);
        }
        EXPECT_LT(cue->RingFill(), 0.35f);
        game.Advance(limit * 0.5);
        EXPECT_FALSE(shoot->IsDragging());
        EXPECT_EQ(cue->RingFill(), 0.0f);
        if (limit == 2.0f) break;
        // The next kick of the user for the next limit.
        ASSERT_TRUE(game.RunUntil([&] { return loader->CSM() == MatchStateLoader::State::Keeper; }, 30.0));
        ASSERT_TRUE(game.RunUntil([&] { return loader->CSM() == MatchStateLoader::State::Shooter; }, 60.0));
        camera->StartCoroutine(camera->IEMoveToKickerPos(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Shooting, DragTimerRing, testing::Values(Turn{"Shooting", true}),
                         [](const testing::TestParamInfo<Turn>& test) { return std::string(test.param.name); });

} // namespace
