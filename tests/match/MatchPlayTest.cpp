/*
 * Plays matches through the real match loader and checks how swipes, shots, scores and kick icons
 * turn out. An opponent kick passes three points the helpers wait for: the whistle, the command,
 * when IsRealOppoBallShoot turns true, and the launch, when the ball reports IsShot. What a catch
 * does depends on which of these has passed. Tests about scores give Begin a script that fixes the
 * outcomes; those about the keeper pass false and let it play. A rise in createMatches marks the
 * next kick, and so the end of the one before.
 */
#include "MatchFixture.h"

#include "engine/time/Time.h"
#include "match/BallLoader.h"
#include "match/GoalPostLoader.h"
#include "match/KeeperControl.h"
#include "match/KickerControl.h"

namespace {

using App::MatchStateLoader;
using App::Stadium::GoalPostLoader;
using match_test::MatchFixture;

// Passing false makes the user team B. Team A kicks first, so the user starts each match as
// keeper.
class UserKeepsFirst : public MatchFixture {
protected:
    UserKeepsFirst() : MatchFixture(false) {}

    // A catch area around the whole goal (always right) and one far away (always wrong).
    engine::BoxCollider* Area(glm::vec3 center, glm::vec3 size)
    {
        engine::GameObject* object = engine::GameObject::Create("TestArea");
        object->GetTransform().SetPosition(center);
        object->GetTransform().SetLocalScale(size);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        return box;
    }
    engine::BoxCollider* Everywhere() { return Area({0.0f, 1.3f, -0.7f}, {9.0f, 3.0f, 2.0f}); }
    engine::BoxCollider* Nowhere() { return Area({20.0f, 1.0f, -0.7f}, {1.0f, 1.0f, 1.0f}); }

    bool RunToCommand() { return game.RunUntil([&] { return loader->IsRealOppoBallShoot(); }, 30.0); }
    bool RunToLaunch()
    {
        return game.RunUntil([&] { return loader->CurBall() && loader->CurBall()->IsShot(); }, 30.0);
    }
};

TEST_F(UserKeepsFirst, FirstCatchWaitsForALeftSwipeAndGoesToTheGuidedPoint)
{
    prefs->isGuidedToCatch = false;
    App::AppManager::Ins()->OppoLevel = 3;
    Begin({}, false);
    EXPECT_EQ(loader->CSM(), MatchStateLoader::State::Keeper);
    ASSERT_TRUE(RunToWhistle());
    EXPECT_EQ(flow->lockDepth, 1);
    game.Advance(1.1);
    EXPECT_EQ(flow->lockDepth, 0);
    EXPECT_EQ(loader->ShootPoint(), MatchStateLoader::GUIDED_CATCH_POINT);
    GoalPostLoader* goal = GoalPostLoader::Ins();
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->CatchAreaLeft->GetBounds().Contains(MatchStateLoader::GUIDED_CATCH_POINT));
    EXPECT_FALSE(goal->CatchAreaMid->GetBounds().Contains(MatchStateLoader::GUIDED_CATCH_POINT));
    ASSERT_EQ(loader->GetRefs().guideHolder->ChildCount(), 1u);
    EXPECT_EQ(loader->GetRefs().guideHolder->Child(0)->Name(), "CatchGuide");

    // The kick waits however long it takes, and a swipe elsewhere does not release it.
    game.Advance(3.0);
    loader->Catch(goal->CatchAreaRight, false);
    game.Advance(2.0);
    EXPECT_FALSE(loader->IsRealOppoBallShoot());
    EXPECT_FALSE(loader->CurBall()->IsShot());

    loader->Catch(goal->CatchAreaLeft, true);
    EXPECT_TRUE(capture.Contains(engine::LogPriority::Success, "[Catch] Correct area=CatchAreaLeft"));
    EXPECT_EQ(loader->Keeper()->MyBallLoader(), loader->CurBall());
    game.RunFrames(2);
    EXPECT_TRUE(loader->IsRealOppoBallShoot());
    EXPECT_EQ(loader->GetRefs().guideHolder->ChildCount(), 0u);
    ASSERT_TRUE(RunToLaunch());
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), App::AppManager::SLOW_MOTION_TIME_SCALE); // forced
    // The guide is still marked unseen at the launch and becomes seen only by the time the next
    // kick is created.
    EXPECT_FALSE(prefs->isGuidedToCatch);
    ASSERT_TRUE(game.RunUntil([&] { return events.createMatches == 2; }, 60.0));
    EXPECT_TRUE(prefs->isGuidedToCatch);
    // The guided kick may end either way, so no outcome is fixed: after one kick the goal total
    // must be 1 if the opponent's icon shows a goal and 0 if not.
    EXPECT_EQ(match->GoalA + match->GoalB, loader->KickIcons(MatchStateLoader::Position::Home)[0] ? 1 : 0);
}

TEST_F(UserKeepsFirst, WithoutASwipeTheKeeperFollowsNoBallAndStaysPut)
{
    Begin({}, false);
    ASSERT_TRUE(RunToLaunch());
    auto* keeper = dynamic_cast<engine::Component*>(loader->Keeper());
    ASSERT_NE(keeper, nullptr);
    const glm::vec3 start = keeper->GetTransform().Position();
    EXPECT_EQ(loader->Keeper()->MyBallLoader(), nullptr);
    EXPECT_EQ(loader->Keeper()->Level(), App::Stadium::KeeperControl::USER_LEVEL);
    game.Advance(1.0);
    EXPECT_EQ(keeper->GetTransform().Position(), start);
}

TEST_F(UserKeepsFirst, TheLastCatchBeforeTheCommandDecides)
{
    Begin({}, false);
    ASSERT_TRUE(RunToWhistle());
    loader->Catch(Nowhere(), false);
    EXPECT_TRUE(capture.Contains(engine::LogPriority::Warning, "[Catch] Wrong area"));
    ASSERT_NE(loader->FakeBall(), nullptr);
    EXPECT_EQ(loader->Keeper()->MyBallLoader(), loader->FakeBall());
    // This second catch is judged at the command, when its area is found to contain the shoot
    // point and the keeper turns from the decoy to the real ball.
    loader->Catch(Everywhere(), false);
    ASSERT_TRUE(RunToCommand());
    EXPECT_TRUE(capture.Contains(engine::LogPriority::Success, "[IERunSMKeeper] _catchAreaCollider.bounds.Contains(_shootPoint)"));
    EXPECT_EQ(loader->Keeper()->MyBallLoader(), loader->CurBall());
    // The prepared decoy still leaves with the real ball.
    App::Stadium::BallLoader* decoy = loader->FakeBall();
    ASSERT_TRUE(RunToLaunch());
    EXPECT_TRUE(decoy->IsShot());
}

TEST_F(UserKeepsFirst, CatchesAfterTheCommandAreLimited)
{
    Begin({}, false);
    ASSERT_TRUE(RunToCommand());
    // Two catches are taken after the command, right or wrong. They bring the count to 2, so the
    // third meets the limit of count > 1 and is refused.
    loader->Catch(Nowhere(), false);
    loader->Catch(Nowhere(), true);
    EXPECT_EQ(loader->CatchCountAfterOppoShoot(), 2);
    const size_t balls = loader->BallCount();
    loader->Catch(Everywhere(), false);
    EXPECT_TRUE(capture.Contains(engine::LogPriority::Warning, "[Catch] _catchCountAfterOppoShoot > 1"));
    EXPECT_EQ(loader->BallCount(), balls);
    EXPECT_NE(loader->Keeper()->MyBallLoader(), loader->CurBall());
}

TEST_F(UserKeepsFirst, AfterTheLaunchOnlyOneCatchIsTaken)
{
    Begin({}, false);
    ASSERT_TRUE(RunToLaunch());
    loader->Catch(Everywhere(), false);
    EXPECT_EQ(loader->Keeper()->MyBallLoader(), loader->CurBall());
    // Once the ball has left, the limit is tighter: the first catch brought the count to 1, and
    // any count above 0 refuses the next. The keeper stays with the real ball and no decoy is
    // made.
    loader->Catch(Nowhere(), false);
    EXPECT_TRUE(capture.Contains(engine::LogPriority::Warning, "[Catch] _kickerLoader.IsShot && _catchCountAfterOppoShoot > 0"));
    EXPECT_EQ(loader->Keeper()->MyBallLoader(), loader->CurBall());
    EXPECT_EQ(loader->FakeBall(), nullptr);
}

// A wrong swipe after the command sends its decoy when the real ball leaves,
// or at once when that moment has passed.
TEST_F(UserKeepsFirst, DecoyLeavesWithTheRealBall)
{
    struct Case {
        double swipeAfter;
        double expectedDelay;
    };
    // The real ball leaves 1.0 s after the command. A swipe at 0.3 s makes its decoy wait the
    // remaining 0.7 s; one at 1.5 s comes too late to wait, so its decoy leaves at once.
    for (const Case c : {Case{0.3, 0.7}, Case{1.5, 0.0}}) {
        SCOPED_TRACE(c.swipeAfter);
        Begin({}, false);
        ASSERT_TRUE(RunToCommand());
        const double command = engine::Time::TimeSinceStart();
        ASSERT_TRUE(game.RunUntil([&] { return engine::Time::TimeSinceStart() - command >= c.swipeAfter - 1e-6; }));
        // Slow motion of the real ball stretches game time; compare game seconds.
        loader->Catch(Nowhere(), false);
        const double swipe = engine::Time::TimeSinceStart();
        App::Stadium::BallLoader* decoy = loader->FakeBall();
        ASSERT_NE(decoy, nullptr);
        ASSERT_TRUE(game.RunUntil([&] { return decoy->IsShot(); }, 10.0));
        EXPECT_NEAR(engine::Time::TimeSinceStart() - swipe, c.expectedDelay, 0.02);
        // Back to a fresh match for the next case.
        ASSERT_TRUE(game.RunUntil([&] { return events.createMatches >= 2; }, 60.0));
        // Both passes share the fixture's loader, stadium and counters. The old match is stopped
        // before its objects are destroyed, and a frame runs so that they are gone before Begin
        // builds new ones.
        loader->Stop();
        engine::Destroy(loader->GetGameObject());
        engine::Destroy(stadium->GetGameObject());
        game.RunFrames(1);
        // Left at 2 or more, the count would end the next pass's wait for the second kick at once.
        events.createMatches = 0;
        flow->endMatchCalls = 0;
    }
}

TEST_F(UserKeepsFirst, GoalsOfEachSideGoToTheirRows)
{
    // A kicks first (the opponent): G, then the user: S, then G, G.
    Begin({"G", "S", "G", "G"});
    ASSERT_TRUE(PlayUntil([&] { return events.createMatches == 5; }, 120.0));
    EXPECT_EQ(match->GoalA, 2);
    EXPECT_EQ(match->GoalB, 1);
    EXPECT_EQ(loader->KickIcons(MatchStateLoader::Position::Home), (std::vector<bool>{true, true}));
    EXPECT_EQ(loader->KickIcons(MatchStateLoader::Position::Away), (std::vector<bool>{false, true}));
    EXPECT_EQ(loader->GetScoreBar().homeGoalText, "2");
    EXPECT_EQ(loader->GetScoreBar().awayGoalText, "1");
    EXPECT_EQ(prefs->recentGoals, "00001"); // the user's own kicks only: S, then G
}

class UserShootsFirst : public MatchFixture {};

TEST_F(UserShootsFirst, FirstShotShowsTheGuideUntilTheBallLeaves)
{
    prefs->isGuidedToShoot = false;
    Begin({"G"});
    ASSERT_TRUE(RunToWhistle());
    ASSERT_EQ(loader->GetRefs().guideHolder->ChildCount(), 1u);
    EXPECT_EQ(loader->GetRefs().guideHolder->Child(0)->Name(), "ShootGuide");
    loader->ShootByUser({1.6f, 1.0f, 0.0f});
    ASSERT_TRUE(game.RunUntil([&] { return loader->CurBall()->IsShot(); }, 5.0));
    game.RunFrames(2);
    EXPECT_EQ(loader->GetRefs().guideHolder->ChildCount(), 0u);
    EXPECT_TRUE(prefs->isGuidedToShoot);
}

TEST_F(UserShootsFirst, AimIsSpoiledByTheUserLevelOnce)
{
    for (int level : {1, 4}) {
        SCOPED_TRACE(level);
        match->GetUserTeam()->Level = level;
        // The script index runs on across passes. In the second it is already past the one entry,
        // and a kick beyond the script counts as a goal, so both passes get G.
        Begin({"G"});
        ASSERT_TRUE(RunToWhistle());
        capture.Clear();
        loader->ShootByUser({1.0f, 1.0f, 0.0f});
        // A second shot at the same kick is ignored, so the level line is logged once. The log was
        // cleared just before so that the count covers this pass alone.
        loader->ShootByUser({-1.0f, 1.0f, 0.0f});
        EXPECT_EQ(capture.Count("[ShootByUser] _userLevel"), 1);
        EXPECT_TRUE(capture.Contains(std::string("[ShootByUser] range ") + (level == 1 ? "0.8" : "0.2")));
        ASSERT_TRUE(game.RunUntil([&] { return loader->CurBall()->IsShot(); }, 5.0));
        loader->Stop();
        engine::Destroy(loader->GetGameObject());
        engine::Destroy(stadium->GetGameObject());
        game.RunFrames(1);
    }
}

TEST_F(UserShootsFirst, ModifiedPointStaysWithinTheRange)
{
    match->GetUserTeam()->Level = 1;
    Begin({"G"});
    ASSERT_TRUE(RunToWhistle());
    loader->ShootByUser({1.0f, 1.0f, 0.5f});
    float x = 0, y = 0, z = 0;
    bool found = false;
    // The spoiled point is read back from the log, in which the line may or may not carry the
    // class tag. sscanf returns 3 only when all three coordinates were parsed, and if several
    // lines match, the last one wins.
    for (const auto& line : capture.Lines())
        if (std::sscanf(line.text.c_str(), "[MatchStateLoader] [ShootByUser] modified point=(%f, %f, %f)", &x, &y, &z) == 3
            || std::sscanf(line.text.c_str(), "[ShootByUser] modified point=(%f, %f, %f)", &x, &y, &z) == 3)
            found = true;
    ASSERT_TRUE(found) << capture.All();
    // At level 1 the range is 0.8, so x and y may land from 0.2 to 1.8; the extra 0.01 allows for
    // rounding in the logged text. Depth is not spoiled.
    EXPECT_LE(std::abs(x - 1.0f), 0.8f + 0.01f);
    EXPECT_LE(std::abs(y - 1.0f), 0.8f + 0.01f);
    EXPECT_FLOAT_EQ(z, 0.5f);
}

TEST_F(UserShootsFirst, QuittingStopsTheMatchWhereItIs)
{
    Begin({"G", "S", "G", "S"});
    ASSERT_TRUE(PlayUntil([&] { return events.createMatches == 3; }, 60.0));
    loader->Stop();
    loader->CleanGuideHolder();
    const int a = match->GoalA, b = match->GoalB;
    // The third kick is open when the match stops. Twenty seconds more must bring no new kick,
    // goal or end-of-match call.
    game.Advance(20.0);
    EXPECT_EQ(events.createMatches, 3);
    EXPECT_EQ(flow->endMatchCalls, 0);
    EXPECT_EQ(match->GoalA, a);
    EXPECT_EQ(match->GoalB, b);
    EXPECT_TRUE(loader->GetRefs().topBar->IsActiveSelf()) << "the score stays up until the end-of-match dialog covers it";
    EXPECT_FALSE(loader->GetRefs().botBar->IsActiveSelf());
}

TEST_F(UserShootsFirst, DebugSwitchSimulatesInsteadOfPlaying)
{
    // With the switch on, the match is settled and ended once within two frames and no kick is
    // created.
    prefs->debugIsMatchSimulated = true;
    Begin();
    game.RunFrames(2);
    EXPECT_EQ(flow->endMatchCalls, 1);
    EXPECT_EQ(events.createMatches, 0);
    EXPECT_TRUE(match->IsDone);
}

TEST_F(UserShootsFirst, RowsClearAfterRoundFiveAndWhenFullInSuddenDeath)
{
    // Ten goals fill rounds 1 to 5 and fourteen more rounds 6 to 12, two kicks to a round. Round
    // 13 is G, S, which ends the match at 13-12.
    std::vector<std::string> kicks(10 + 2 * 7, "G");
    kicks.push_back("G");
    kicks.push_back("S");
    Begin(kicks);
    ASSERT_TRUE(PlayUntil([&] { return events.createMatches == 11; }, 200.0));
    // Round 6 starts on empty rows.
    EXPECT_TRUE(loader->KickIcons(MatchStateLoader::Position::Home).empty());
    EXPECT_TRUE(loader->KickIcons(MatchStateLoader::Position::Away).empty());
    ASSERT_TRUE(PlayToEnd(400.0));
    EXPECT_EQ(match->GoalA, 13);
    EXPECT_EQ(match->GoalB, 12);
    EXPECT_EQ(loader->Round(), 13);
    // Rounds 6-10 filled the five slots, round 11 cleared them.
    EXPECT_EQ(loader->KickIcons(MatchStateLoader::Position::Home), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(loader->KickIcons(MatchStateLoader::Position::Away), (std::vector<bool>{true, true, false}));
    // Icons sit in the slots in order, so the three kicks of rounds 11 to 13 fill slots 0 to 2 and
    // leave slot 3 empty.
    EXPECT_EQ(loader->GetRefs().homeKicksHolder->Child(2)->ChildCount(), 1u);
    EXPECT_EQ(loader->GetRefs().homeKicksHolder->Child(3)->ChildCount(), 0u);
}

TEST_F(UserShootsFirst, AMatchDecidedInRoundFiveKeepsItsKicksOnTheBar)
{
    // 3-2 after both fifth kicks: the bar stays up under the end-of-match
    // dialog, so it must still show how the match went.
    Begin({"G", "G", "S", "G", "G", "S", "S", "S", "G", "S"});
    // A scores with its kicks 1, 3 and 5, B with its kicks 1 and 2. After A's fifth kick it is 3-2
    // and B could still level, so the match runs to the tenth kick.
    ASSERT_TRUE(PlayToEnd(200.0));
    EXPECT_EQ(match->GoalA, 3);
    EXPECT_EQ(match->GoalB, 2);
    EXPECT_EQ(loader->KickIcons(MatchStateLoader::Position::Home), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(loader->KickIcons(MatchStateLoader::Position::Away), (std::vector<bool>{true, true, false, false, false}));
}

} // namespace
