// Two copies of the real game on one data folder: the second says so and
// exits non-zero before it touches the store; once the first is gone (even
// killed), the folder is free again.
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const e2e::GameProcess::Environment kOffline = {{"VANTARO_BACKEND_URL", "http://127.0.0.1:9/parse/"},
                                                {"VANTARO_NET_CHECK_URL", "http://127.0.0.1:9/"}};

TEST(DataFolderLockE2ETest, ASecondCopyOnTheSameFolderStopsAndTheFirstKeepsItsProgress)
{
    e2e::TempDir dir;
    auto first = std::make_unique<e2e::GameProcess>(dir.Path(), std::vector<std::string> {}, kOffline);
    ASSERT_EQ(first->Send("pref set user_single_coin 150").value("ok", false), true);

    e2e::GameProcess second(dir.Path(), {}, kOffline);
    EXPECT_EQ(second.CloseAndWait(), 1);
    const std::string log = second.Log();
    EXPECT_NE(log.find("in use by another running copy of the game (process " + std::to_string(first->Pid()) + ")"),
              std::string::npos)
        << log;

    EXPECT_EQ(first->Send("pref get user_single_coin").value("value", ""), "150");
    first.reset(); // killed: the system drops its lock

    e2e::GameProcess third(dir.Path(), {}, kOffline);
    EXPECT_EQ(third.Send("pref get user_single_coin").value("value", ""), "150");
    EXPECT_EQ(third.CloseAndWait(), 0);
}

} // namespace
