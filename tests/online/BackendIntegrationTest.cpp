// The game against the real Parse Servers of scripts/backend: the record it
// creates, the lookups, forced data, remote settings across a restart, the
// migration to a second server and back, and a wrong application id.
#include "OnlineFixture.h"

#include "online/FieldJson.h"
#include "persistence/LocalData.h"
#include "persistence/RemoteSettings.h"
#include "persistence/UserData.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using App::CommManager;
using App::FieldJson;
using App::LocalData;
using App::RemoteSettings;
using App::UserData;
using testing_support::LogCapture;
using testing_support::ParseEndpoint;
using testing_support::RemoteSettingsLock;
using testing_support::TestBackend;

// Unique across test processes and runs (the game's own generator is seeded).
std::string UniqueId(const char* prefix)
{
    // The tests do not delete their user records and some expect exactly one match for a device,
    // so an id repeated from an earlier run would break those counts.
    static std::random_device device;
    return std::string(prefix) + "-" + std::to_string(device()) + "-" + std::to_string(device());
}

// The tests share real servers. Unique ids keep their user records apart, and the tests that write
// remote settings hold a RemoteSettingsLock while they do so.
class BackendIntegrationTest : public online_test::OnlineFixture {
protected:
    // The backend is chosen before the game starts. Passing the fixture's _dataDir again makes the
    // call a restart over the data of the previous start.
    void StartOn(const ParseEndpoint& server, const std::filesystem::path& dataDir = {})
    {
        UseBackend(server.url, server.appId, server.restKey);
        StartGame(dataDir);
    }

    // Counts the members that the game itself sent, leaving out the three that Parse Server adds:
    // a stored record of 37 members including those three gives 34.
    static nlohmann::json::size_type GameMembers(const nlohmann::json& record)
    {
        nlohmann::json::size_type count = 0;
        for (const auto& [key, value] : record.items())
            count += (key == "objectId" || key == "createdAt" || key == "updatedAt") ? 0 : 1;
        return count;
    }
};

TEST_F(BackendIntegrationTest, FirstStartCreatesOneRecordAndLaterStartsFindIt)
{
    VANTARO_REQUIRE_BACKEND(backend);
    StartOn(backend.Primary());
    const std::string device = UniqueId("device");
    UserData::DeviceUUID().SetValue(device);
    UserData::Single_Coin().SetValue(120);

    // No record has this device id yet, so the sync creates one and stores the id from the answer
    // in ParseUUID.
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    const std::string objectId = UserData::ParseUUID().GetString();
    ASSERT_FALSE(objectId.empty());
    // Read straight from the server, so the checks below see what was stored and not what the game
    // believes it sent.
    const auto record = backend.Get(backend.Primary(), "UserData", objectId);
    // A field added to or removed from the record the game creates changes this number.
    EXPECT_EQ(GameMembers(record), 34u);
    EXPECT_EQ(record["device_uuid"], device);
    EXPECT_EQ(record["user_single_coin"], 120);
    EXPECT_EQ(record["is_locked"], false);

    // A second run of the sync and a restart of the game find it by its id.
    LogCapture log;
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    // This log line shows that the second sync took the lookup by id and not the one by device.
    EXPECT_TRUE(log.Contains(engine::LogPriority::Success, "[IEGetUserDataByParseUUId]"));
    StartOn(backend.Primary(), _dataDir);
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    EXPECT_EQ(UserData::ParseUUID().GetString(), objectId);
    // Counted after three syncs and one restart: a single match means that the later two syncs
    // created nothing.
    EXPECT_EQ(backend.Query(backend.Primary(), "UserData", {{"device_uuid", device}}).size(), 1u);
}

// The game quit after the server stored its first record and before the
// answer arrived: the next start finds that record instead of making another.
TEST_F(BackendIntegrationTest, ARecordWhoseCreateAnswerWasLostIsFoundByTheDevice)
{
    VANTARO_REQUIRE_BACKEND(backend);
    // Characters a query must carry as they are.
    const std::string device = UniqueId("device \"lost\" &where={}");
    // The test plays the part of the lost first run by creating the record itself. is_locked is
    // true so that the game's local value reveals whether the record was read.
    const std::string stored = backend.Create(backend.Primary(), "UserData",
                                              {{"device_uuid", device}, {"user_single_coin", 0}, {"is_locked", true}});
    StartOn(backend.Primary());
    UserData::DeviceUUID().SetValue(device);
    // The precondition of the case: with a local id present, the sync would not have to search by
    // device.
    ASSERT_EQ(UserData::ParseUUID().GetString(), "");

    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    EXPECT_EQ(UserData::ParseUUID().GetString(), stored);
    EXPECT_TRUE(UserData::IsLocked().GetBool());
    EXPECT_EQ(backend.Query(backend.Primary(), "UserData", {{"device_uuid", device}}).size(), 1u);
}

TEST_F(BackendIntegrationTest, LoggedInUserIsFoundByUuid)
{
    VANTARO_REQUIRE_BACKEND(backend);
    const std::string account = UniqueId("account");
    // is_locked serves as the marker again: the local flag can become true only if this record is
    // the one found.
    backend.Create(backend.Primary(), "UserData", {{"uuid", account}, {"is_locked", true}});
    StartOn(backend.Primary());
    UserData::UUID().SetValue(account);
    // A stale record id that matches nothing, to show that the account's uuid decides the lookup
    // when both are set.
    UserData::ParseUUID().SetValue("not-this-one");

    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    EXPECT_TRUE(UserData::IsLocked().GetBool());
}

TEST_F(BackendIntegrationTest, ForcedDataIsAppliedAndEchoedBack)
{
    VANTARO_REQUIRE_BACKEND(backend);
    StartOn(backend.Primary());
    UserData::DeviceUUID().SetValue(UniqueId("device"));
    // The first sync only creates the record, so that there is an object to put forced data into.
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    const std::string objectId = UserData::ParseUUID().GetString();
    ASSERT_FALSE(objectId.empty());

    // forced_data is a string containing JSON, not a nested object.
    backend.Update(backend.Primary(), "UserData", objectId,
                   {{"forced_data", R"({"user_single_coin":500,"user_single_cup":3})"}});
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    EXPECT_EQ(UserData::Single_Coin().GetInt(), 500);
    EXPECT_EQ(UserData::Single_Cup().GetInt(), 3);

    nlohmann::json record;
    // The echo may reach the server after the sync routine has ended, so the record is polled
    // until forced_data is empty. The "?" default keeps a missing member from passing as cleared,
    // and the last record read is used by the checks below.
    ASSERT_TRUE(RunUntilReal([&] {
        record = backend.Get(backend.Primary(), "UserData", objectId);
        return record.value("forced_data", "?") == "";
    }));
    EXPECT_EQ(record["user_single_coin"], 500);
    EXPECT_EQ(record["user_single_cup"], 3);

    // Nothing forced any more: the next sync leaves the local values alone.
    UserData::Single_Coin().SetValue(510);
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    // Forcing the old data once more would have put 500 back.
    EXPECT_EQ(UserData::Single_Coin().GetInt(), 510);
}

TEST_F(BackendIntegrationTest, RemoteSettingsAreStoredAndSurviveARestartWithoutTheServer)
{
    VANTARO_REQUIRE_BACKEND(backend);
    // Remote settings are shared by whoever uses the server, unlike user records with their unique
    // ids, so the lock is held from before the first write to the end of the test.
    RemoteSettingsLock lock;
    // Values travel as strings and are converted by the setting's type: "60" reads back as the
    // integer 60 and "false" as a boolean. The unknown key must not stop the others from being
    // applied.
    backend.SetRemoteSettings(backend.Primary(), {{"app_version", "9.9.9"},
                                                  {"checking_net_gap", "60"},
                                                  {"is_fb_enabled", "false"},
                                                  {"not_a_setting", "1"}});
    StartOn(backend.Primary());
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
    EXPECT_TRUE(LocalData::IsAppRemoteSettingsFetched().GetBool());
    EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "9.9.9");
    EXPECT_EQ(RemoteSettings::CheckingNetGap().GetInt(), 60);
    EXPECT_FALSE(RemoteSettings::IsFBEnabled().GetBool());
    backend.SetRemoteSettings(backend.Primary(), {});

    // Restart with the server gone: the fetch fails, the values stay.
    ParseEndpoint gone = backend.Primary();
    gone.url = "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + "/parse/";
    StartOn(gone, _dataDir);
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
    // The flag describes the fetch of this start, so it is false although the earlier start
    // fetched successfully and its values are still there.
    EXPECT_FALSE(LocalData::IsAppRemoteSettingsFetched().GetBool());
    EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "9.9.9");
    EXPECT_EQ(RemoteSettings::CheckingNetGap().GetInt(), 60);
}

TEST_F(BackendIntegrationTest, MigratesToTheAnnouncedServerAndFallsBackWhenItBreaks)
{
    VANTARO_REQUIRE_BACKEND(backend);
    RemoteSettingsLock lock;
    const ParseEndpoint& second = backend.Secondary();
    // The two servers give different app_version values, which lets the checks below tell whose
    // settings were applied last.
    backend.SetRemoteSettings(second, {{"app_version", "migrated"}});
    backend.SetRemoteSettings(backend.Primary(), {{"app_version", "built-in"},
                                                  {"parse_url_single", second.url},
                                                  {"parse_id_single", second.appId},
                                                  {"parse_rest_api_key_single", second.restKey},
                                                  {"parse_dot_net_key_single", "x"}});
    StartOn(backend.Primary());
    const std::string device = UniqueId("device");
    UserData::DeviceUUID().SetValue(device);

    // This fetch has to come first: it stores the second server's address and keys, without which
    // there is no migration to follow.
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
    EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "built-in");
    ASSERT_TRUE(CommManager::IsMigrating());
    // The second step asks the announced server for its own settings, which replace those of the
    // built-in one.
    ASSERT_TRUE(Run(Comm().IEGetMigrationSettings()));
    EXPECT_TRUE(LocalData::IsAppRemoteSettingsFetched().GetBool());
    EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "migrated");
    EXPECT_EQ(CommManager::GetParseUrl(), second.url);

    // The user record goes to the migrated server.
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    EXPECT_EQ(backend.Query(second, "UserData", {{"device_uuid", device}}).size(), 1u);
    // Checking both servers rules out a record written to each of them.
    EXPECT_TRUE(backend.Query(backend.Primary(), "UserData", {{"device_uuid", device}}).empty());

    // The announced server now refuses the key: the config is dropped, the built-in server is back.
    RemoteSettings::ParseRestAPIKey_Single().SetValue("0000000000000000000000000000dead");
    LogCapture log;
    // One refused fetch is enough to end the migration, and GetParseUrl returns to the first
    // server without a restart.
    ASSERT_TRUE(Run(Comm().IEGetMigrationSettings()));
    EXPECT_TRUE(log.Contains("[GetRemoteRawData] unauthorized"));
    EXPECT_FALSE(CommManager::IsMigrating());
    EXPECT_EQ(CommManager::GetParseUrl(), backend.Primary().url);
    // The refused key must not appear in the log, even though the failure is reported there.
    EXPECT_FALSE(log.Contains("0000000000000000000000000000dead"));

    // Both servers are emptied while the lock is still held, so the next holder does not find the
    // migration announcement.
    backend.SetRemoteSettings(backend.Primary(), {});
    backend.SetRemoteSettings(second, {});
}

TEST_F(BackendIntegrationTest, WrongApplicationIdIsUnauthorized)
{
    VANTARO_REQUIRE_BACKEND(backend);
    ParseEndpoint wrong = backend.Primary();
    wrong.appId = "0123456789abcdef0123456789abcdef";
    StartOn(wrong);
    RemoteSettings::AppVersion().SetValue("kept");
    LogCapture log;
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[GetRemoteRawData] unauthorized"));
    EXPECT_FALSE(LocalData::IsAppRemoteSettingsFetched().GetBool());
    EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "kept");

    // With no id stored, the sync goes on to creating a record, which is refused as well.
    // ParseUUID has to stay empty, since no record exists for it to name.
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    EXPECT_TRUE(log.Contains("[IEPostUserData] response.StatusCode=403"));
    EXPECT_EQ(UserData::ParseUUID().GetString(), "");
    // Neither credential may show up in the log, although both requests failed and were reported.
    EXPECT_FALSE(log.Contains(wrong.appId));
    EXPECT_FALSE(log.Contains(wrong.restKey));
}

} // namespace
