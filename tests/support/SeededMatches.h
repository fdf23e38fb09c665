// Seeded play on the real stadium (the real keeper and kicker), shared by the
// save-rate benchmarks and the test that holds their results to a recorded
// list: whole headless matches with the user shooting at given points and
// swiping at the ball's area (or a wrong one), and single kicks of the real
// kicker at the user's keeper. Every decided kick is written down as one line
// (what was kicked, the outcome, the goal area and the ball's exact position
// when it was decided), so a change that moves any result shows in a diff.
#pragma once

#include "base/GoalPostArea.h"
#include "match/MatchFlow.h"
#include "match/MatchPrefs.h"
#include "match/MatchStateLoader.h"
#include "support/HeadlessGame.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The user's 200 seeded aim points over the goal mouth.
[[nodiscard]] std::vector<glm::vec3> SeededShots();

// "(x, y, z)" in hexadecimal floating point: equal texts, equal bits.
[[nodiscard]] std::string ExactPoint(const glm::vec3& p);

// Plays whole matches, the user shooting the next of `shots` and catching by
// `rightSwipe`; `keeperLevel` > 0 fixes the computer keeper's level.
class SeededMatchRunner {
public:
    struct Tally {
        int userShots = 0, userScored = 0, oppoKicks = 0, oppoSaved = 0;
    };

    // `log` (may be null) gets a line per decided kick, each starting with `tag`.
    explicit SeededMatchRunner(std::vector<std::string>* log = nullptr, std::string tag = {});
    ~SeededMatchRunner();
    SeededMatchRunner(const SeededMatchRunner&) = delete;
    SeededMatchRunner& operator=(const SeededMatchRunner&) = delete;

    // The opponent team's level (its kicker's) in the matches to come; 4 unless set.
    void SetOpponentLevel(int level) noexcept { _oppoLevel = level; }
    // How the user keeps goal once an opponent kick is under way, instead of by `rightSwipe`.
    void SetCatcher(std::function<engine::Collider*(App::MatchStateLoader&)> catcher) { _catcher = std::move(catcher); }

    // `curls`: the sidespin of each shot (none: all straight).
    void Play(const std::function<bool()>& enough, const std::vector<glm::vec3>& shots, bool rightSwipe, int keeperLevel,
              const std::vector<float>& curls = {});

    [[nodiscard]] HeadlessGame& Game() noexcept { return _game; }
    [[nodiscard]] const Tally& Counts() const noexcept { return _tally; }
    [[nodiscard]] int Matches() const noexcept { return _matches; }
    // Game time, wall time and CPU time of the matches played so far (from each kick-off whistle to its end).
    [[nodiscard]] double GameSeconds() const noexcept { return _gameSeconds; }
    [[nodiscard]] double WallSeconds() const noexcept { return _wallSeconds; }
    [[nodiscard]] double CpuSeconds() const noexcept { return _cpuSeconds; }

private:
    void OnFinish(bool isFake, bool isGoal, App::Stadium::GoalPostArea area);

    HeadlessGame _game{2020};
    std::shared_ptr<App::MemoryMatchPrefs> _prefs;
    std::shared_ptr<App::HeadlessMatchFlow> _flow;
    App::MatchStateLoader* _loader = nullptr;
    std::vector<std::string>* _log;
    std::string _tag;
    Tally _tally;
    double _gameSeconds = 0.0, _wallSeconds = 0.0, _cpuSeconds = 0.0;
    int _matches = 0;
    int _oppoLevel = 4;
    std::function<engine::Collider*(App::MatchStateLoader&)> _catcher;
};

// One cell of the aim area as the keeper sees it: its left is +x. The kicks of
// a cell on the right are those of its mirror on the left, x negated.
struct KeeperCell {
    const char* name;
    float x0, x1, y0, y1;
    bool mirrored;
};
[[nodiscard]] const std::vector<KeeperCell>& KeeperCells();

struct CellKicks {
    int kicks = 0, saved = 0;
    bool failed = false; // the stadium made no ball, keeper or kicker
};
// `kicks` kicks of the real kicker at points of cell `index` on the aim
// area's plane, each answered by the user's level-7 keeper after a right
// swipe in time; the points come from a generator seeded by the cell's pair.
CellKicks KickAtUserKeeper(size_t index, int kicks, std::vector<std::string>* log = nullptr);

} // namespace testing_support
