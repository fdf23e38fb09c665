// Whole headless matches on the real stadium with the real keeper and kicker:
// the match plays to its end, and the user's keeper saves far more often when
// the swipe names the ball's area than when it names a wrong one.
#include "RealStadiumFixture.h"

#include "match/KeeperLoader.h"
#include "match/KickerLoader.h"
#include "match/YellingTextEffectLoader.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

using App::MatchStateLoader;
using match_test::RealStadiumFixture;

// Counts the kicks at the user's goal and how many were no goal. Fake finishes and the user's own
// shots are passed over, so saves / kicks is the keeper's share.
struct KeeperTally {
    MatchStateLoader* loader = nullptr;
    int kicks = 0;
    int saves = 0;
    void OnFinish(bool isFake, bool isGoal, App::Stadium::GoalPostArea)
    {
        if (isFake || !loader || loader->CSM() != MatchStateLoader::State::Keeper) return;
        ++kicks;
        saves += isGoal ? 0 : 1;
    }
};

struct KickCounter {
    MatchStateLoader* loader = nullptr;
    int keepers = 0, kickers = 0;
    void OnCreateMatch()
    {
        // A failed cast or a null keeper adds 0, so the counts match the number of kicks only when
        // the real types took part in each. The loader is read unchecked and must be set before
        // the first CreateMatch.
        keepers += dynamic_cast<App::Stadium::KeeperLoader*>(loader->Keeper()) ? 1 : 0;
        kickers += dynamic_cast<App::Stadium::KickerLoader*>(loader->Kicker()) ? 1 : 0;
    }
};

TEST_F(RealStadiumFixture, AWholeMatchPlaysToItsEndWithTheRealKeeperAndKicker)
{
    KickCounter counter;
    // Connected before anything is built, and the loader is handed over before StartMatch, so the
    // first kick is counted too. Begin() builds and starts in one call, which leaves no place for
    // that.
    engine::Connection created = App::AppActions::CreateMatch().Connect(&counter, &KickCounter::OnCreateMatch);
    stadium = App::Stadium::StadiumManager::Build(false);
    loader = App::MatchStateLoader::Build();
    counter.loader = loader;
    game.RunFrames(1);
    App::AppActions::StartMatch().Raise();
    int& keepers = counter.keepers;
    int& kickers = counter.kickers;
    ASSERT_TRUE(PlayUntil([&] { return flow->endMatchCalls > 0; }, 900.0, {2.6f, 1.7f, 0.0f}, match_test::RightArea));
    EXPECT_EQ(flow->endMatchCalls, 1);
    // Six kicks is the shortest match: at 3-0 after three rounds the other side's two kicks cannot
    // reach 3, while after five kicks the score can still be levelled.
    EXPECT_GE(loader->TeamATurn() + loader->TeamBTurn(), 6);
    EXPECT_EQ(keepers, loader->TeamATurn() + loader->TeamBTurn());
    EXPECT_EQ(kickers, keepers);
    // The score bar and the record agree.
    int greenHome = 0, greenAway = 0;
    for (bool g : loader->KickIcons(MatchStateLoader::Position::Home)) greenHome += g ? 1 : 0;
    for (bool g : loader->KickIcons(MatchStateLoader::Position::Away)) greenAway += g ? 1 : 0;
    // Icons are compared with the goals only for a match that ended within five rounds.
    if (loader->Round() <= 5) {
        EXPECT_EQ(greenHome, match->GoalA);
        EXPECT_EQ(greenAway, match->GoalB);
    }
    EXPECT_NE(match->GoalA, match->GoalB);
}

class UserKeepsGoal : public RealStadiumFixture {
protected:
    // False makes the opponent team A, so the opponent shoots first.
    UserKeepsGoal() : RealStadiumFixture(false) {}

    // The user keeper's save share over whole matches until `minKicks` kicks, swiping by `catcher`.
    double SaveRate(int minKicks, const std::function<engine::Collider*(const glm::vec3&)>& catcher, int& kicks)
    {
        KeeperTally tally;
        engine::Connection finish = App::AppActions::FinishShoot().Connect(&tally, &KeeperTally::OnFinish);
        for (int m = 0; m < 20 && tally.kicks < minKicks; ++m) {
            // The match and flow objects are reused: a leftover endMatchCalls would end the next
            // PlayUntil at once, and old goals would carry into the new score. Matches are played
            // out, so the tally can pass minKicks.
            match->GoalA = match->GoalB = 0;
            flow->endMatchCalls = 0;
            Begin();
            // Begin() has built a new loader and the previous one was destroyed, so the tally must
            // follow it.
            tally.loader = loader;
            EXPECT_TRUE(PlayUntil([&] { return flow->endMatchCalls > 0; }, 900.0, {0.0f, 3.0f, 0.0f}, catcher));
            engine::Destroy(loader->GetGameObject());
            engine::Destroy(stadium->GetGameObject());
            game.RunFrames(2);
        }
        kicks = tally.kicks;
        // 12 saves in 16 kicks give 0.75; no kicks give 0.0 instead of a division by zero.
        return tally.kicks ? double(tally.saves) / tally.kicks : 0.0;
    }
};

TEST_F(UserKeepsGoal, TheRightSwipeSavesFarMoreOftenThanAWrongOne)
{
    int rightKicks = 0, wrongKicks = 0;
    const double right = SaveRate(16, match_test::RightArea, rightKicks);
    const double wrong = SaveRate(16, match_test::WrongArea, wrongKicks);
    std::printf("user keeper: right area %.0f%% of %d, wrong area %.0f%% of %d\n", 100 * right, rightKicks, 100 * wrong,
                wrongKicks);
    // Without these counts a run with no kicks would report 0.0 and pass the wrong-area limit
    // below.
    ASSERT_GE(rightKicks, 16);
    ASSERT_GE(wrongKicks, 16);
    EXPECT_GT(right, wrong + 0.3);
    EXPECT_LT(wrong, 0.25);
}

// A save is known once the keeper has turned the ball away: its icon and
// word must not wait out the second a ball that merely stopped gets.
struct SaveClock {
    double touchedAt = -1;
    std::vector<double> waits; // unscaled seconds from the keeper's touch to the reported save
    int goalsAfterTouch = 0;
    void OnHitGK()
    {
        // Only the first touch of a kick starts the clock; -1 means that no touch is waiting.
        if (touchedAt < 0) touchedAt = engine::Time::UnscaledTime();
    }
    void OnFinish(bool isFake, bool isGoal, App::Stadium::GoalPostArea)
    {
        // A fake finish leaves a pending touch in place; a real one clears it below, so it cannot
        // leak into the next kick. A save with no touch before it is not timed.
        if (isFake) return;
        if (touchedAt >= 0) {
            if (isGoal)
                ++goalsAfterTouch;
            else
                waits.push_back(engine::Time::UnscaledTime() - touchedAt);
        }
        touchedAt = -1;
    }
};

TEST_F(UserKeepsGoal, ASaveIsReportedSoonAfterTheKeeperTurnsTheBallAway)
{
    SaveClock clock;
    engine::Connection touched = App::AppActions::HitGK().Connect(&clock, &SaveClock::OnHitGK);
    engine::Connection finished = App::AppActions::FinishShoot().Connect(&clock, &SaveClock::OnFinish);
    for (int m = 0; m < 10 && clock.waits.size() < 6; ++m) {
        match->GoalA = match->GoalB = 0;
        flow->endMatchCalls = 0;
        Begin();
        EXPECT_TRUE(PlayUntil([&] { return flow->endMatchCalls > 0; }, 900.0, {0.0f, 3.0f, 0.0f}, match_test::RightArea));
        engine::Destroy(loader->GetGameObject());
        engine::Destroy(stadium->GetGameObject());
        game.RunFrames(2);
    }
    // With no waits at all, longest would stay 0 and the limit would pass.
    ASSERT_GE(clock.waits.size(), 6u);
    double longest = 0;
    for (double w : clock.waits) longest = std::max(longest, w);
    std::printf("saves: %zu, longest wait from the touch to the result %.2f s\n", clock.waits.size(), longest);
    EXPECT_LT(longest, 0.8) << "dead air after a save";
}

} // namespace

namespace {

// The words after the first two kicks: the user shoots wide of the goal (the
// keeper touching it on the way or not), then nobody keeps the user's goal.
class KickWords : public RealStadiumFixture {
protected:
    using Type = App::YellingTextEffectLoader::YellingTextType;
    std::vector<std::pair<Type, std::optional<engine::Color>>> Play(bool keeperTouches)
    {
        Begin();
        std::vector<std::pair<Type, std::optional<engine::Color>>> words;
        bool touched = false;
        // The target is far outside the post at 3.66, and with no catcher the opponent's kick goes
        // unanswered. The result is dropped: on a timeout the callers see fewer than two words.
        PlayUntil(
            [&] {
                // Polled again and again while a word stays up, so a type equal to the last one
                // noted is dropped.
                for (auto* word : engine::FindObjectsOfType<App::YellingTextEffectLoader>())
                    if (words.empty() || words.back().first != word->Type()) words.emplace_back(word->Type(), word->WordColor);
                // Raises the touch once, by hand, after the user's shot; the shot is still aimed
                // wide.
                if (keeperTouches && !touched && loader->CurBall() && loader->CurBall()->IsShot()) {
                    touched = true;
                    App::AppActions::HitGK().Raise();
                }
                return words.size() >= 2;
            },
            30.0, {12.0f, 1.0f, 0.0f});
        return words;
    }
    void ExpectGoalAgainst(const std::pair<Type, std::optional<engine::Color>>& word)
    {
        EXPECT_EQ(word.first, Type::GoalAgainst);
        ASSERT_TRUE(word.second);
        const glm::vec4 kit = match->GetOppoTeam()->MyColor;
        EXPECT_EQ(*word.second, (engine::Color{kit.r, kit.g, kit.b, 1.0f})) << "the scorer's colour";
    }
};

TEST_F(KickWords, AShotWideIsMissedAndAGoalAgainstIsTheScorersGoal)
{
    const auto words = Play(false);
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[0].first, Type::Miss);
    EXPECT_FALSE(words[0].second);
    ExpectGoalAgainst(words[1]);
}

TEST_F(KickWords, AShotTheKeeperStoppedIsSaved)
{
    const auto words = Play(true);
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[0].first, Type::KeeperSave);
    ExpectGoalAgainst(words[1]);
}

} // namespace
