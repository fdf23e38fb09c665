/*
 * Plays kicks without a window and turns each outcome into counts and, if asked, text lines that
 * can be compared exactly. Whole matches are driven from the predicate handed to RunUntil: each
 * poll looks at the match state and shoots or swipes at most once per whistle, while the
 * FinishShoot event brings the results back to the tally. Single kicks skip the match loader and
 * put a ball, keeper and kicker on the stadium directly, listening to the same event. Repeatable
 * results rest on fixed seeds and on the order in which random numbers are drawn.
 */
#include "support/SeededMatches.h"

#include "base/AppActions.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/BallLoader.h"
#include "match/GoalPostLoader.h"
#include "match/KeeperControl.h"
#include "match/KeeperLoader.h"
#include "match/KickerLoader.h"
#include "match/StadiumManager.h"
#include "shell/AppManager.h"
#include "tournaments/Match.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

namespace testing_support {

namespace {

using App::MatchStateLoader;
using State = App::MatchStateLoader::State;

double ProcessCpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// For a right swipe, finds the catch area whose bounds contain the point, or null if none does.
// For a wrong one it picks an outer area by the sign of x: the left area lies towards +x, so a
// ball at x = 2 gets the right area. Null also when there is no goal.
engine::Collider* AreaHolding(const glm::vec3& point, bool right)
{
    auto* goal = App::Stadium::GoalPostLoader::Ins();
    if (!goal) return nullptr;
    if (!right) return point.x > 0.0f ? goal->CatchAreaRight : goal->CatchAreaLeft;
    for (engine::Collider* area : {static_cast<engine::Collider*>(goal->CatchAreaLeft), static_cast<engine::Collider*>(goal->CatchAreaMid),
                                   static_cast<engine::Collider*>(goal->CatchAreaRight)})
        if (area->GetBounds().Contains(point)) return area;
    return nullptr;
}

std::string KickLine(const std::string& tag, int index, const char* who, bool isGoal, App::Stadium::GoalPostArea area,
                     const glm::vec3* ball)
{
    std::string line = tag + " kick " + std::to_string(index) + ": " + who + (isGoal ? " goal" : " no goal") + " area "
                       + std::to_string(int(area));
    line += ball ? " ball " + ExactPoint(*ball) : std::string(" no ball");
    return line;
}

constexpr float kSplitX = 1.2f; // where the middle catch area ends
constexpr float kAimX = 3.2f, kAimLow = 0.3f, kAimHigh = 2.2f;

} // namespace

std::vector<glm::vec3> SeededShots()
{
    // The braces below evaluate left to right, so x is drawn before y for each shot. Changing the
    // seed, the ranges or that order changes the whole list.
    std::mt19937 aim(2020);
    std::uniform_real_distribution<float> xs(-3.45f, 3.45f), ys(0.15f, 2.3f);
    std::vector<glm::vec3> shots;
    for (int i = 0; i < 200; ++i) shots.push_back({xs(aim), ys(aim), 0.0f});
    return shots;
}

std::string ExactPoint(const glm::vec3& p)
{
    // Float to double is exact and %a prints every bit, so no rounding can hide a difference.
    // Three such numbers fit well within 96 characters.
    char text[96];
    std::snprintf(text, sizeof text, "(%a, %a, %a)", double(p.x), double(p.y), double(p.z));
    return text;
}

SeededMatchRunner::SeededMatchRunner(std::vector<std::string>* log, std::string tag)
    : _prefs(std::make_shared<App::MemoryMatchPrefs>()), _flow(std::make_shared<App::HeadlessMatchFlow>()), _log(log),
      _tag(std::move(tag))
{
    // The prefs and flow are held here as well as installed, so Play can read endMatchCalls from
    // the very object the match code reports to.
    engine::Log::SetPlatformOutput(false);
    _prefs->isGuidedToCatch = _prefs->isGuidedToShoot = true;
    App::MatchPrefs::Install(_prefs);
    App::MatchFlow::Install(_flow);
    App::AppManager::InitInstance();
}

SeededMatchRunner::~SeededMatchRunner()
{
    App::MatchPrefs::Install(nullptr);
    App::MatchFlow::Install(nullptr);
}

void SeededMatchRunner::OnFinish(bool isFake, bool isGoal, App::Stadium::GoalPostArea area)
{
    // Fake finishes don't count, and _loader is null before a match's loader is built, so an event
    // then has no state to be judged by.
    if (isFake || !_loader) return;
    const char* who = nullptr;
    if (_loader->CSM() == State::Shooter) {
        ++_tally.userShots;
        _tally.userScored += isGoal ? 1 : 0;
        who = "user shot";
    } else if (_loader->CSM() == State::Keeper) {
        ++_tally.oppoKicks;
        // A kick that is no goal counts as saved, whether or not the keeper touched the ball.
        _tally.oppoSaved += isGoal ? 0 : 1;
        who = "oppo kick";
    }
    if (!_log || !who) return;
    const App::Stadium::BallLoader* ball = _loader->CurBall();
    const glm::vec3 at = ball ? ball->GetTransform().Position() : glm::vec3(0.0f);
    // The index is taken after the count went up, so it starts at 1. It runs on over both kinds of
    // kick and over all matches of this runner.
    _log->push_back(KickLine(_tag, _tally.userShots + _tally.oppoKicks, who, isGoal, area, ball ? &at : nullptr));
}

void SeededMatchRunner::Play(const std::function<bool()>& enough, const std::vector<glm::vec3>& shots, bool rightSwipe,
                             int keeperLevel, const std::vector<float>& curls)
{
    engine::Connection finish = App::AppActions::FinishShoot().Connect(this, &SeededMatchRunner::OnFinish);
    size_t nextShot = 0;
    // `enough` is asked only between matches, so a match once begun is played on and the counts
    // may pass the caller's target.
    while (!enough()) {
        auto user = std::make_shared<App::Team>("Userland", "ul", "EU", 5, "FF0000", true);
        auto oppo = std::make_shared<App::Team>("Otherland", "ol", "EU", _oppoLevel, "0000FF", false);
        auto match = std::make_shared<App::Match>(1, user, oppo, false);
        match->SetTeamColor();
        App::AppManager::Ins()->CurMatch = match;
        // The flow outlives the match; without this reset the count left by the last one would end
        // the new one at the first poll.
        _flow->endMatchCalls = 0;
        auto* stadium = App::Stadium::StadiumManager::Build(false);
        MatchStateLoader* loader = MatchStateLoader::Build();
        _loader = loader;
        _game.RunFrames(1);
        App::AppActions::StartMatch().Raise();
        // Each holds the whistle count at which its action was last done, so an action happens
        // once per whistle. After a shot at count 3, shotAt is 3 and later polls pass over it
        // until the count is 4. Starting at -1 matches no count, not even 0.
        int shotAt = -1, caughtAt = -1, leveledAt = -1;
        int whistles = 0;
        struct Counter {
            int* n;
            void On() { ++*n; }
        } counter{&whistles};
        engine::Connection whistle = App::AppActions::Whistle().Connect(&counter, &Counter::On);
        const double t0 = engine::Time::UnscaledTime();
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = ProcessCpuSeconds();
        _game.RunUntil(
            [&] {
                if (_flow->endMatchCalls > 0) return true;
                App::Stadium::BallLoader* ball = loader->CurBall();
                if (loader->CSM() == State::Shooter && whistles != shotAt && ball && !ball->IsShot() && !ball->IsDecided()) {
                    // The level is set just before the shot, on the keeper the loader holds for
                    // this kick. A keeperLevel of 0 leaves the keeper as the match made it.
                    if (keeperLevel > 0 && leveledAt != whistles)
                        if (auto* keeper = loader->Keeper()) keeper->SetLevel(keeperLevel);
                    leveledAt = whistles;
                    shotAt = whistles;
                    // Read before nextShot moves on below, so a shot and its curl share an index.
                    // Each list wraps by its own length: with 200 shots and 3 curls, index 200
                    // takes shots[0] and curls[2]. With no shots given the index stays put, and so
                    // does the curl.
                    const float curl = curls.empty() ? 0.0f : curls[nextShot % curls.size()];
                    loader->ShootByUser(shots.empty() ? glm::vec3(2.5f, 1.5f, 0.0f) : shots[nextShot++ % shots.size()], curl);
                }
                if (loader->CSM() == State::Keeper && whistles != caughtAt && loader->IsRealOppoBallShoot()) {
                    // Marked before the area is looked up, so a null area means no swipe at this
                    // kick and no second try.
                    caughtAt = whistles;
                    auto* goal = App::Stadium::GoalPostLoader::Ins();
                    engine::Collider* area = _catcher ? _catcher(*loader) : AreaHolding(loader->ShootPoint(), rightSwipe);
                    if (area)
                        loader->Catch(area, goal && area == goal->CatchAreaLeft);
                }
                return false;
            },
            1200.0);
        // The clocks were started after StartMatch was raised and are read before the teardown, so
        // building and destroying the stadium stay out of the totals.
        _wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        _cpuSeconds += ProcessCpuSeconds() - c0;
        _gameSeconds += engine::Time::UnscaledTime() - t0;
        ++_matches;
        engine::Destroy(loader->GetGameObject());
        engine::Destroy(stadium->GetGameObject());
        _game.RunFrames(2);
        _loader = nullptr;
    }
}

const std::vector<KeeperCell>& KeeperCells()
{
    // Order matters: each left cell at an even index is followed by its mirror, which
    // KickAtUserKeeper relies on when it seeds by index / 2.
    static const std::vector<KeeperCell> cells = {
        {"left low", kSplitX, kAimX, kAimLow, 0.9f, false},         {"right low", kSplitX, kAimX, kAimLow, 0.9f, true},
        {"left mid", kSplitX, kAimX, 0.9f, 1.5f, false},            {"right mid", kSplitX, kAimX, 0.9f, 1.5f, true},
        {"left high", kSplitX, kAimX, 1.5f, kAimHigh, false},       {"right high", kSplitX, kAimX, 1.5f, kAimHigh, true},
        {"middle-left low", 0.0f, kSplitX, kAimLow, 0.9f, false},   {"middle-right low", 0.0f, kSplitX, kAimLow, 0.9f, true},
        {"middle-left mid", 0.0f, kSplitX, 0.9f, 1.5f, false},      {"middle-right mid", 0.0f, kSplitX, 0.9f, 1.5f, true},
        {"middle-left high", 0.0f, kSplitX, 1.5f, kAimHigh, false}, {"middle-right high", 0.0f, kSplitX, 1.5f, kAimHigh, true},
    };
    return cells;
}

CellKicks KickAtUserKeeper(size_t index, int kicks, std::vector<std::string>* log)
{
    // An index past the last cell throws std::out_of_range before anything is built.
    const KeeperCell& cell = KeeperCells().at(index);
    CellKicks result;
    SeededMatchRunner runner;
    auto* stadium = App::Stadium::StadiumManager::Build(false);
    runner.Game().RunFrames(1);
    // Both cells of a pair get one seed: indexes 2 and 3 both give 4243, so they see the same
    // points with x negated.
    std::mt19937 aim(4242 + uint32_t(index / 2));
    std::uniform_real_distribution<float> xs(cell.x0, cell.x1), ys(cell.y0, cell.y1);
    struct Outcome {
        bool decided = false, goal = false;
        App::Stadium::GoalPostArea area = App::Stadium::GoalPostArea::None;
        App::Stadium::BallLoader* ball = nullptr;
        glm::vec3 at{0.0f};
        void On(bool isFake, bool isGoal, App::Stadium::GoalPostArea where)
        {
            if (isFake) return;
            decided = true;
            goal = isGoal;
            area = where;
            if (ball) at = ball->GetTransform().Position();
        }
    } outcome;
    engine::Connection finish = App::AppActions::FinishShoot().Connect(&outcome, &Outcome::On);
    for (int i = 0; i < kicks; ++i) {
        // Drawn in its own statement, so x surely comes before y; two draws among the arguments of
        // one call would have no fixed order.
        const float x = xs(aim);
        const glm::vec3 point(cell.mirrored ? -x : x, ys(aim), -0.7f);
        stadium->Clean();
        App::Stadium::BallLoader* ball = stadium->CreateBall();
        App::Stadium::KeeperLoader* keeper = stadium->CreateKeeper("");
        App::Stadium::KickerLoader* kicker = stadium->CreateKicker("");
        if (!ball || !keeper || !kicker) {
            result.failed = true;
            break;
        }
        keeper->SetLevel(App::Stadium::KeeperControl::USER_LEVEL);
        keeper->SetMyBallLoader(ball);
        runner.Game().RunFrames(2);
        // Cleared after the two settling frames, so a finish raised during them isn't taken for
        // this kick. The ball is set afterwards because the reset clears it too.
        outcome = {};
        outcome.ball = ball;
        kicker->Shoot(point, ball, true, false, 0.0f);
        runner.Game().RunUntil([&] { return outcome.decided; }, 6.0);
        ++result.kicks;
        // A kick still undecided when RunUntil gives up counts in `kicks` but not in `saved`, and
        // its line says "undecided" with the position at zero.
        result.saved += outcome.decided && !outcome.goal ? 1 : 0;
        if (log) {
            std::string line = std::string(cell.name) + " kick " + std::to_string(i + 1) + ": "
                               + (!outcome.decided ? "undecided" : outcome.goal ? "goal" : "saved") + " area "
                               + std::to_string(int(outcome.area)) + " ball " + ExactPoint(outcome.at);
            log->push_back(std::move(line));
        }
    }
    engine::Destroy(stadium->GetGameObject());
    runner.Game().RunFrames(2);
    return result;
}

} // namespace testing_support
