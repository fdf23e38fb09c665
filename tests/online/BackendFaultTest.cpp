// A loopback server that misbehaves in every way a real backend rarely does,
// reached through the real HTTP client: the game survives each, keeps every
// local value and says in the log what happened.
#include "OnlineFixture.h"

#include "online/FieldJson.h"
#include "persistence/LocalData.h"
#include "persistence/RemoteSettings.h"
#include "persistence/UserData.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using App::FieldJson;
using App::LocalData;
using App::RemoteSettings;
using App::UserData;
using testing_support::LogCapture;
using testing_support::LoopbackHttpServer;

// Refused is not produced by the server's handler: SetUp gives the game an unused port instead.
// The other values each select a branch of the handler's switch.
enum class Fault { Refused, TimeOut, ServerError, Malformed, EmptyResults, WrongTypes, HugeBody, Unauthorized };

// One row of the test table. The settings fetch and the user-record sync may report the same fault
// differently, so the expected log text is kept separately for the two.
struct FaultCase {
    const char* name;
    Fault fault;
    const char* settingsLog; // what the settings fetch logs
    const char* syncLog;     // what the user-record lookup logs
};

class BackendFaultTest : public online_test::OnlineFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    // The order matters: the routes are registered before the server starts, its port is read
    // after that, and the local values are written once the game runs, so that they are what the
    // faulty answers would overwrite.
    void SetUp() override
    {
        // One handler answers reads and writes alike, so a sync that went on to post or put a
        // record would meet the same fault as the lookup.
        auto answer = [this](const httplib::Request&, httplib::Response& res) {
            switch (GetParam().fault) {
            case Fault::TimeOut:
                // 400 sleeps of 5 ms hold the answer back for about 2 s unless TearDown sets
                // _release first. The request has to give up within that time, because the late
                // body would otherwise be logged as empty results and not as a null response.
                for (int i = 0; i < 400 && !_release; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                res.set_content(R"({"results":[]})", "application/json");
                break;
            case Fault::ServerError:
                res.status = 500;
                res.set_content("<html>Internal Server Error</html>", "text/html");
                break;
            case Fault::Malformed:
                // The record itself is complete, but the array and the outer object are not
                // closed. If a half-read body were applied, the gap would change from 45 to 5.
                res.set_content(R"({"results":[{"Key":"checking_net_gap","Value":"5"})", "application/json");
                break;
            case Fault::EmptyResults:
                res.set_content(R"({"results":[]})", "application/json");
                break;
            case Fault::WrongTypes:
                // Valid JSON with wrong member types. One record carries both setting and user
                // fields, so the same body serves both lookups; forced_data is an object here,
                // while the game expects a string that holds JSON.
                res.set_content(R"({"results":[{"Key":["checking_net_gap"],"Value":{"v":5},"is_locked":"maybe",)"
                                R"("user_single_coin":[1],"forced_data":{"user_single_coin":1}}]})",
                                "application/json");
                break;
            case Fault::HugeBody:
                // The 9 MiB value makes a well-formed answer, so its size is the sole reason for
                // the null response that the table expects. A partial read would show up in
                // app_version.
                res.set_content(R"({"results":[{"Key":"app_version","Value":")" + std::string(9 * 1024 * 1024, 'x')
                                    + "\"}]}",
                                "application/json");
                break;
            case Fault::Unauthorized:
                res.status = 403;
                res.set_content(R"({"error":"unauthorized"})", "application/json");
                break;
            case Fault::Refused:
                break;
            }
        };
        _server.Routes().Get(R"(/parse/classes/.*)", answer);
        _server.Routes().Post(R"(/parse/classes/.*)", answer);
        _server.Routes().Put(R"(/parse/classes/.*)", answer);
        ASSERT_TRUE(_server.Start());
        // The server runs for Refused too, but the game is pointed at a port where nothing
        // listens, so the connection itself fails.
        const int port = GetParam().fault == Fault::Refused ? testing_support::UnusedLoopbackPort() : _server.Port();
        UseBackend("http://127.0.0.1:" + std::to_string(port) + "/parse/", "00112233445566778899aabbccddeeff",
                   "ffeeddccbbaa99887766554433221100");
        StartGame();
        RemoteSettings::HTTPRequestTimeout().SetValue(1);
        // These values differ from the ones in the faulty bodies, such as 45 against 5, so an
        // overwrite is visible. The non-empty ParseUUID makes the sync look the record up by its
        // id, the step whose log lines the table names.
        RemoteSettings::CheckingNetGap().SetValue(45);
        RemoteSettings::AppVersion().SetValue("3.1.1");
        LocalData::LastFetchAppRemoteSettingsTime().SetValue(1234);
        UserData::ParseUUID().SetValue("Obj123");
        UserData::Single_Coin().SetValue(77);
        UserData::IsLocked().SetValue(false);
    }

    void TearDown() override
    {
        // Set first, so that a TimeOut handler still sleeping leaves at its next 5 ms step and
        // does not hold up the stop of the server.
        _release = true;
        OnlineFixture::TearDown();
        _server.Stop();
    }

    // Mirrors the values written at the end of SetUp, and the two must change together. The
    // unchanged 1234 shows that a failed fetch does not count as the latest one.
    void ExpectLocalValuesKept()
    {
        EXPECT_FALSE(LocalData::IsAppRemoteSettingsFetched().GetBool());
        EXPECT_EQ(LocalData::LastFetchAppRemoteSettingsTime().GetInt(), 1234);
        EXPECT_EQ(RemoteSettings::CheckingNetGap().GetInt(), 45);
        EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "3.1.1");
        EXPECT_EQ(UserData::ParseUUID().GetString(), "Obj123");
        EXPECT_EQ(UserData::Single_Coin().GetInt(), 77);
        EXPECT_FALSE(UserData::IsLocked().GetBool());
    }

    // Atomic because the handler reads it while the test's thread writes it. Declared before
    // _server, it is destroyed after it.
    std::atomic<bool> _release {false};
    LoopbackHttpServer _server;
};

TEST_P(BackendFaultTest, GameKeepsItsValuesAndSaysWhatHappened)
{
    LogCapture log;
    // Run must succeed under a fault as well: the routine ends normally, and the failure shows in
    // the log and the fetched flag.
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
    EXPECT_TRUE(log.Contains(GetParam().settingsLog)) << log.All();
    EXPECT_TRUE(log.Contains(engine::LogPriority::Warning,
                             "[IEGetAppRemoteSettings] Something is wrong while getting data from remote Settings"));

    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    EXPECT_TRUE(log.Contains(GetParam().syncLog)) << log.All();
    EXPECT_TRUE(log.Contains("[IESyncUserData] End"));
    // Two more frames give work left over from the routines a chance to touch the values before
    // they are compared.
    Game().RunFrames(2);
    ExpectLocalValuesKept();
}

// Refused, TimeOut and HugeBody share their expected lines, since the game sees no response in
// these three. The last argument turns the row's name into the test's name, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, BackendFaultTest,
    ::testing::Values(
        FaultCase {"Refused", Fault::Refused, "[IEGetAppRemoteSettings] response is null",
                   "[IEGetUserDataByParseUUId] response==null"},
        FaultCase {"TimeOut", Fault::TimeOut, "[IEGetAppRemoteSettings] response is null",
                   "[IEGetUserDataByParseUUId] response==null"},
        FaultCase {"ServerError", Fault::ServerError, "[GetRemoteRawData] ex=",
                   "[IEGetUserDataByParseUUId] response.StatusCode=500"},
        FaultCase {"Malformed", Fault::Malformed, "[GetRemoteRawData] ex=", "[GetRemoteRawData] ex="},
        FaultCase {"EmptyResults", Fault::EmptyResults, "[GetRemoteRawData] results is empty",
                   "[GetRemoteRawData] results is empty"},
        FaultCase {"WrongTypes", Fault::WrongTypes, "[IEGetAppRemoteSettings] ex",
                   "[IESyncUserData] forcedFieldDict ex="},
        FaultCase {"HugeBody", Fault::HugeBody, "[IEGetAppRemoteSettings] response is null",
                   "[IEGetUserDataByParseUUId] response==null"},
        FaultCase {"Unauthorized", Fault::Unauthorized, "[GetRemoteRawData] unauthorized",
                   "[IEGetUserDataByParseUUId] response.StatusCode=403"}),
    [](const ::testing::TestParamInfo<FaultCase>& test) { return std::string(test.param.name); });

} // namespace
