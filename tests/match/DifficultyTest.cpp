/*
 * Checks how the record of recent shots steers the opponent's level and the time allowed for
 * dragging. The tests write a record and a dragging time into in-memory prefs, call the loader,
 * and read back the returned level and the changed prefs. Because the level is partly random, the
 * tests seed the generator and compare frequencies over many draws with the expected shares.
 */
#include "engine/core/Random.h"
#include "match/MatchPrefs.h"
#include "match/MatchStateLoader.h"
#include "shell/AppManager.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using App::MatchStateLoader;

class DifficultyTest : public ::testing::Test {
protected:
    // The prefs are installed before the loader is built, so the loader and the tests work on the
    // same object.
    DifficultyTest() : prefs(std::make_shared<App::MemoryMatchPrefs>())
    {
        App::MatchPrefs::Install(prefs);
        App::AppManager::InitInstance();
        loader = MatchStateLoader::Build(); // no current match: it waits, untouched
        game.RunFrames(1);
    }
    // This body runs before the members are destroyed, so the prefs are uninstalled while the game
    // still exists.
    ~DifficultyTest() override { App::MatchPrefs::Install(nullptr); }

    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    std::shared_ptr<App::MemoryMatchPrefs> prefs;
    MatchStateLoader* loader = nullptr;
};

TEST_F(DifficultyTest, RecentGoalsKeepTheLastFiveShots)
{
    struct Case {
        const char* before;
        const char* param;
        const char* after;
    };
    // The new result goes on the right and the oldest drop off the left: "1234567" with "0"
    // becomes "12345670", cut to "45670". Shorter records simply grow.
    for (const Case& c : {Case{"00000", "1", "00001"}, Case{"11111", "0", "11110"}, Case{"", "1", "1"},
                          Case{"10", "0", "100"}, Case{"0101", "1", "01011"}, Case{"1234567", "0", "45670"}}) {
        prefs->recentGoals = c.before;
        loader->UpdateGoalCount(c.param);
        EXPECT_EQ(prefs->recentGoals, c.after) << c.before;
    }
}

// Over every record, many draws: the levels a record allows, the random
// override's share (a fifth, split evenly over 7, 6, 2 and 1) and the new
// dragging time.
TEST_F(DifficultyTest, LevelAndDraggingTimeFollowTheRecord)
{
    constexpr int kDraws = 4000;
    engine::Random::Seed(77);
    for (int oppo : {2, 4, 6}) {
        App::AppManager::Ins()->OppoLevel = oppo;
        // None of these has exactly five entries, so the level and time must stay put, even for
        // six goals in a row.
        std::vector<std::string> records = {"", "1", "0101", "111111"};
        for (int bits = 0; bits < 32; ++bits) {
            std::string r;
            // The highest bit comes first, so 6 gives "00110"; the loop covers all 32 full
            // records.
            for (int i = 4; i >= 0; --i) r += (bits >> i) & 1 ? '1' : '0';
            records.push_back(r);
        }
        for (const std::string& record : records) {
            SCOPED_TRACE("oppo " + std::to_string(oppo) + " record '" + record + "'");
            const int g = int(std::count(record.begin(), record.end(), '1'));
            const bool full = record.size() == 5;
            std::set<int> allowed;
            float delta = 0.0f;
            auto add = [&](int lo, int hi) {
                // Clamping can merge two steps into one level: from level 2 with no goals, -3 and
                // -2 both end at 1.
                for (int d = lo; d <= hi; ++d) allowed.insert(std::clamp(oppo + d, 1, 7));
            };
            // Few goals lower the level and lengthen the dragging time, many do the reverse; two
            // or three leave both alone.
            if (!full || g == 2 || g == 3) add(0, 0);
            if (full && g == 0) {
                add(-3, -2);
                delta = 0.2f;
            }
            if (full && g == 1) {
                add(-2, -1);
                delta = 0.1f;
            }
            if (full && g == 4) {
                add(1, 2);
                delta = -0.1f;
            }
            if (full && g == 5) {
                add(2, 3);
                delta = -0.2f;
            }

            std::map<int, int> seen;
            int outside = 0;
            for (int i = 0; i < kDraws; ++i) {
                // Each draw starts from the same prefs, since the call changes the dragging time
                // and the changes would otherwise add up.
                prefs->recentGoals = record;
                prefs->draggingTimeToShoot = 1.0f;
                const int level = loader->AdjustOppoLevel();
                ++seen[level];
                if (!allowed.count(level)) {
                    ++outside;
                    EXPECT_TRUE(level == 7 || level == 6 || level == 2 || level == 1) << level;
                }
                // Checked on overridden draws too: the random override replaces the level but not
                // the time change.
                EXPECT_NEAR(prefs->draggingTimeToShoot, 1.0f + delta, 1e-5f);
                EXPECT_EQ(prefs->recentGoals, record);
            }
            for (int level : allowed) EXPECT_GT(seen[level], 0) << level;
            // Overrides that land outside the allowed set: 5 % for each override level not allowed.
            int overridesOutside = 0;
            // For level 4 and "00000" the allowed set is {1, 2}, so 7 and 6 fall outside and the
            // expected share is 0.10.
            for (int level : {7, 6, 2, 1})
                if (!allowed.count(level)) ++overridesOutside;
            const double expected = 0.05 * overridesOutside;
            EXPECT_NEAR(double(outside) / kDraws, expected, 0.025); // about 4.5 sigma
        }
    }
}

TEST_F(DifficultyTest, OverrideShareIsAFifthSplitEvenly)
{
    constexpr int kDraws = 20000;
    engine::Random::Seed(5);
    App::AppManager::Ins()->OppoLevel = 4;
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        // Level 4 is not itself an override level, so the count of 4 is exactly the draws without
        // an override.
        prefs->recentGoals = "00110"; // two goals: no change, so every other level is an override
        ++seen[loader->AdjustOppoLevel()];
    }
    EXPECT_NEAR(seen[4] / double(kDraws), 0.80, 0.01);
    // Chi-squared over the four override levels, 3 degrees of freedom: below 11.34 at p = 0.01.
    const int overrides = kDraws - seen[4];
    double chi2 = 0.0;
    for (int level : {7, 6, 2, 1}) {
        // With a fifth of 20000 draws overridden, e is near 1000; a level seen 1050 times would
        // then add 2.5 to the sum.
        const double e = overrides / 4.0;
        chi2 += (seen[level] - e) * (seen[level] - e) / e;
    }
    EXPECT_LT(chi2, 11.34);
}

TEST_F(DifficultyTest, DraggingTimeStaysWithinItsLimits)
{
    engine::Random::Seed(9);
    App::AppManager::Ins()->OppoLevel = 4;
    prefs->recentGoals = "11111";
    prefs->draggingTimeToShoot = 0.45f;
    (void)loader->AdjustOppoLevel();
    // 0.45 - 0.2 would be 0.25, so the lower limit of 0.4 takes over.
    EXPECT_FLOAT_EQ(prefs->draggingTimeToShoot, 0.4f);
    prefs->recentGoals = "00000";
    prefs->draggingTimeToShoot = 1.95f;
    (void)loader->AdjustOppoLevel();
    // 1.95 + 0.2 would be 2.15, so the upper limit of 2.0 takes over.
    EXPECT_FLOAT_EQ(prefs->draggingTimeToShoot, 2.0f);
}

} // namespace
