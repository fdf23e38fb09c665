// The real game binary against the real Parse Server of scripts/backend, and
// with no backend at all: a new player's first start creates exactly one
// record, later starts on the same data folder find it and create none, and
// a game whose backend cannot be reached still starts and plays offline.
#include "e2e/E2EPlayer.h"
#include "e2e/GameProcess.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using e2e::GameProcess;
using e2e::Player;
using testing_support::ParseEndpoint;

// Nothing listens on the discard port of the loopback address: every request
// is refused at once.
const GameProcess::Environment kNoBackend = {
    {"VANTARO_BACKEND_URL", "http://127.0.0.1:9/parse/"},
    {"VANTARO_NET_CHECK_URL", "http://127.0.0.1:9/"},
};

GameProcess::Environment BackendEnvironment(const ParseEndpoint& server)
{
    return {{"VANTARO_BACKEND_URL", server.url},
            {"VANTARO_BACKEND_APP_ID", server.appId},
            {"VANTARO_BACKEND_REST_KEY", server.restKey},
            {"VANTARO_NET_CHECK_URL", server.url + "health"}};
}

// Runs game frames, with real pauses for the network, until `pref` reads
// `expected` (or anything non-empty when `expected` is empty).
std::optional<std::string> WaitForPref(Player& p, const std::string& key, const std::string& expected = "",
                                       std::chrono::seconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::optional<std::string> value;
    while (std::chrono::steady_clock::now() < deadline) {
        value = p.Pref(key);
        if (value && !value->empty() && (expected.empty() || *value == expected))
            return value;
        p.Ok("frames 2");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return value;
}

// The headless clock runs far ahead of the network: the start-up waits for
// real answers, so the home screen is awaited in real time.
void WaitForHome(Player& p, std::chrono::seconds limit = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (p.Screen() != "Home" && std::chrono::steady_clock::now() < deadline) {
        p.Ok("frames 2");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    p.Ok("waitfor Home 10"); // the screen slides in
}

TEST(BackendE2ETest, AFirstStartCreatesOneRecordAndLaterStartsCreateNone)
{
    VANTARO_REQUIRE_BACKEND(backend);
    const ParseEndpoint& server = backend.Primary();
    e2e::TempDir dir;
    std::string device;
    std::string objectId;
    {
        GameProcess game(dir.Path(), {"--seed", "41"}, BackendEnvironment(server));
        Player p(game);
        WaitForHome(p);
        const auto id = WaitForPref(p, "objectId");
        ASSERT_TRUE(id && !id->empty()) << game.Log().substr(0, 4000);
        objectId = *id;
        device = p.Pref("device_uuid").value_or("");
        ASSERT_EQ(device.size(), 36u);
        EXPECT_EQ(game.CloseAndWait(), 0);
    }
    auto records = backend.Query(server, "UserData", {{"device_uuid", device}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["objectId"], objectId);

    // The operator sends coins; the next start finds the record by its id,
    // applies them and creates nothing.
    backend.Update(server, "UserData", objectId, {{"forced_data", R"({"user_single_coin": 777})"}});
    for (int run = 0; run < 2; ++run) {
        GameProcess game(dir.Path(), {"--seed", std::to_string(42 + run)}, BackendEnvironment(server));
        Player p(game);
        WaitForHome(p);
        EXPECT_EQ(WaitForPref(p, "user_single_coin", "777"), std::optional<std::string>("777")) << game.Log().substr(0, 4000);
        EXPECT_EQ(p.Pref("objectId"), std::optional<std::string>(objectId));
        p.Ok("frames 30");
        EXPECT_EQ(game.CloseAndWait(), 0);
    }
    records = backend.Query(server, "UserData", {{"device_uuid", device}});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["user_single_coin"], 777);
    EXPECT_EQ(records[0]["forced_data"], ""); // echoed back emptied
}

TEST(BackendE2ETest, WithoutABackendTheGameStartsAndPlaysOffline)
{
    e2e::TempDir dir;
    GameProcess game(dir.Path(), {"--seed", "43"}, kNoBackend);
    Player p(game);
    p.Ok("waitfor Home 30");
    e2e::WinEveryMatch(p);
    p.StartTournament(true);
    EXPECT_EQ(p.PlayToTheEnd("GKSchedule", 1, 1), 1);
    p.Ok("waitfor GKSchedule 60");
    EXPECT_TRUE(p.State()["dialogs"].empty() || p.AnswerDialog());
    EXPECT_EQ(p.Pref("objectId").value_or(""), "");
    EXPECT_EQ(game.CloseAndWait(), 0);
    const std::string log = game.Log();
    EXPECT_NE(log.find("Cannot connect to Parse"), std::string::npos) << log.substr(0, 4000);
}

} // namespace
