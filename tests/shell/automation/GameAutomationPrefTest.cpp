// `pref set` against the real settings tables: a write the store refuses is
// answered as a failure, never as ok.
#include "engine/prefs/PlayerPrefs.h"
#include "shell/automation/GameAutomation.h"
#include "support/LogCapture.h"
#include "support/RefusingPrefStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GameAutomationPref, SetAnswersWhetherTheStoreKeptTheValue)
{
    auto store = std::make_unique<testing_support::RefusingPrefStore>();
    testing_support::RefusingPrefStore& refusing = *store;
    auto previous = engine::PlayerPrefs::Use(std::move(store));
    testing_support::LogCapture log;
    App::GameAutomation game;
    struct Case {
        const char* key;
        const char* value;
    };
    // A table field of each stored kind, and a key of no table.
    const Case cases[] = {
        {"local_debug_is_match_simulated", "True"},
        {"user_single_coin", "120"},
        {"local_recent_goals", "10110"},
        {"no_table_has_this_key", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        refusing.refuse = true;
        const std::string refused = game.PrefSet(c.key, c.value);
        EXPECT_NE(refused.find("refused"), std::string::npos) << refused;
        EXPECT_NE(game.PrefGet(c.key), std::optional<std::string>(c.value));
        refusing.refuse = false;
        EXPECT_EQ(game.PrefSet(c.key, c.value), "");
        EXPECT_EQ(game.PrefGet(c.key), std::optional<std::string>(c.value));
    }
    EXPECT_NE(game.PrefSet("user_single_coin", "lots").find("does not fit"), std::string::npos);
    engine::PlayerPrefs::Use(std::move(previous));
}

} // namespace
