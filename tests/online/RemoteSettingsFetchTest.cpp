// The remote settings fetch, the server choice and the request conventions,
// against a fake transport that records every request.
#include "OnlineFixture.h"

#include "common/LegacyUtils.h"
#include "online/FieldJson.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/LocalData.h"
#include "persistence/RemoteSettings.h"
#include "support/FakeHttpTransport.h"

#include <gtest/gtest.h>

namespace {

using App::CommManager;
using App::FieldJson;
using App::LocalData;
using App::RemoteSettings;
using testing_support::FakeHttpTransport;
using testing_support::LogCapture;
using testing_support::ScopedFakeHttp;

// Checks how CommManager fetches the remote settings, picks its server and unwraps replies, with a
// fake transport in place of the network. A test sets the reply, runs a fetch coroutine to its
// end, then looks at the recorded requests, the stored fields and the log. GET requests are taken
// as settings fetches and HEAD requests as connectivity checks. Requests pile up over a test, so
// the counts compared are totals, not the number since the last fetch.
constexpr const char* BUILT_IN_URL = "http://127.0.0.1:9/parse/";
constexpr const char* BUILT_IN_ID = "00112233445566778899aabbccddeeff";
constexpr const char* BUILT_IN_KEY = "ffeeddccbbaa99887766554433221100";

class RemoteSettingsFetchTest : public online_test::OnlineFixture {
protected:
    void SetUp() override
    {
        // The backend is installed before the game starts, so that CommManager finds these values
        // from its first frame.
        UseBackend(BUILT_IN_URL, BUILT_IN_ID, BUILT_IN_KEY);
        StartGame();
    }

    // Answers every settings request with `body`; connectivity checks get no answer.
    void AnswerSettingsWith(long status, std::string body)
    {
        // The responder outlives this call, so it holds its own copies of the status and body. It
        // also stays in force for later fetches until another one is set.
        _http->SetResponder([status, body](const engine::HttpRequest& request) -> std::optional<engine::HttpResult> {
            if (request.method == engine::HttpMethod::Head)
                return FakeHttpTransport::NoResponse();
            return FakeHttpTransport::Response(status, body);
        });
    }

    // The pointers refer to the transport's own records, so take a fresh list after each further
    // fetch instead of keeping an old one.
    [[nodiscard]] std::vector<const engine::HttpRequest*> SettingsRequests()
    {
        std::vector<const engine::HttpRequest*> found;
        for (const auto& pending : _http->Requests())
            if (pending.request.method == engine::HttpMethod::Get)
                found.push_back(&pending.request);
        return found;
    }

    // Names are compared letter for letter. A missing header gives a marker text, which tells it
    // apart from a header that is present but empty.
    static std::string Header(const engine::HttpRequest& request, const std::string& name)
    {
        for (const auto& [key, value] : request.headers)
            if (key == name)
                return value;
        return "<none>";
    }

    // In place as soon as the fixture is built, before SetUp starts the game, and removed only
    // after TearDown has stopped it, so no request of the game gets past it.
    ScopedFakeHttp _http;
};

TEST_F(RemoteSettingsFetchTest, RequestFollowsTheBackendConventions)
{
    AnswerSettingsWith(200, R"({"results":[{"Key":"app_version","Value":"3.2.0"}]})");
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));

    const auto requests = SettingsRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = *requests[0];
    EXPECT_EQ(request.url, std::string(BUILT_IN_URL) + "classes/RemoteSettings/?keys=Key,Value");
    EXPECT_EQ(Header(request, "X-Parse-Application-Id"), BUILT_IN_ID);
    EXPECT_EQ(Header(request, "X-Parse-REST-API-Key"), BUILT_IN_KEY);
    EXPECT_EQ(Header(request, "Content-Type"), "application/json");
    // The reply does not touch the time-out, so this is the default of 10 seconds.
    EXPECT_DOUBLE_EQ(request.timeoutSeconds, 10.0);
    EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "3.2.0");
    EXPECT_TRUE(LocalData::IsAppRemoteSettingsFetched().GetBool());
}

TEST_F(RemoteSettingsFetchTest, TimeOutComesFromTheSettingsAndNeverDropsToZero)
{
    AnswerSettingsWith(200, R"({"results":[]})");
    // As stored by a build that took any value.
    const std::pair<int32_t, double> cases[] = {{3, 3.0}, {0, 10.0}, {-5, 10.0}, {2147483647, 10.0}, {61, 10.0}};
    // A stored value outside the range is replaced by the default and not clamped to the nearest
    // limit: 61 gives 10 seconds, not 60.
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        // Writes straight to the store under the field's key, past the field itself, which is how
        // a value out of range can get there.
        App::Legacy::ExtendedPrefs::SetInt(RemoteSettings::HTTPRequestTimeout().Key(), stored);
        ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
        // Each round adds a request, so the last one belongs to the value just stored.
        EXPECT_DOUBLE_EQ(SettingsRequests().back()->timeoutSeconds, expected);
    }
}

TEST_F(RemoteSettingsFetchTest, UnforcedFetchWaitsForTheGap)
{
    AnswerSettingsWith(200, R"({"results":[{"Key":"app_version","Value":"1"}]})");
    const int now = App::Legacy::LegacyUtils::GetUnixTime();
    // The gap is 3600 seconds, so 3590 is too early and leaves ten seconds for a slow test run
    // before the fetch would fall due.
    LocalData::LastFetchAppRemoteSettingsTime().SetValue(now - 3590);
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(false)));
    EXPECT_EQ(SettingsRequests().size(), 0u);

    // At least 3600 seconds have passed by the time of the check, and a gap that has just been
    // reached counts as over.
    LocalData::LastFetchAppRemoteSettingsTime().SetValue(now - 3600);
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(false)));
    EXPECT_EQ(SettingsRequests().size(), 1u);

    // A fetch just happened: the next unforced one is skipped, a forced one is not.
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(false)));
    EXPECT_EQ(SettingsRequests().size(), 1u);
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
    EXPECT_EQ(SettingsRequests().size(), 2u);
}

TEST_F(RemoteSettingsFetchTest, RowsAreCopiedOnlyIntoKnownFieldsThatConvert)
{
    // A start value of its own makes it visible that neither the unreadable row nor the one with
    // other capitals changes the field.
    RemoteSettings::CheckingNetGap().SetValue(45);
    // Keys are matched with their exact case, so the 5 under Checking_Net_Gap is not taken for
    // checking_net_gap, which stays at 45.
    AnswerSettingsWith(200, R"({"results":[
        {"Key":"checking_net_gap","Value":"abc"},
        {"Key":"fetching_settings_gap","Value":"100"},
        {"Key":"fetching_settings_gap","Value":"200"},
        {"Key":"is_fb_enabled","Value":"false"},
        {"Key":"notification_is_enabled","Value":"1"},
        {"Key":"user_single_coin","Value":"999999"},
        {"Key":"Checking_Net_Gap","Value":"5"},
        {"Key":"http_request_timeout","Value":12},
        {"Key":"app_version","Value":null}
    ]})");
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));

    EXPECT_EQ(RemoteSettings::CheckingNetGap().GetInt(), 45);        // "abc" does not convert
    EXPECT_EQ(RemoteSettings::FetchingSettingsGap().GetInt(), 200);  // the last duplicate wins
    EXPECT_FALSE(RemoteSettings::IsFBEnabled().GetBool());
    EXPECT_TRUE(RemoteSettings::Notification_IsEnabled().GetBool()); // "1" is no boolean
    EXPECT_EQ(RemoteSettings::HTTPRequestTimeout().GetInt(), 12);    // a number row still counts
    // A null value is no error for the row; the version just stays empty.
    EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "");
    // Rows that are refused do not make the fetch fail: the others are applied and it still counts
    // as done.
    EXPECT_TRUE(LocalData::IsAppRemoteSettingsFetched().GetBool());
}

TEST_F(RemoteSettingsFetchTest, NumbersOutsideTheirRangeAreRefused)
{
    struct Case {
        const char* key;
        const char* value;
        bool taken;
    };
    // A limit itself is allowed: 60 is taken and 61 refused. Zero depends on the field: it is fine
    // for fetching_settings_gap but not for the time-out or checking_net_gap. 604801 is one second
    // more than seven days (7 x 86400 = 604800).
    const Case cases[] = {
        {"http_request_timeout", "2147483647", false}, {"http_request_timeout", "0", false},
        {"http_request_timeout", "60", true},          {"http_request_timeout", "61", false},
        {"checking_net_gap", "0", false},              {"checking_net_gap", "-30", false},
        {"checking_net_gap", "3600", true},            {"syncing_time_gap", "99999999", false},
        {"fetching_settings_gap", "0", true},          {"fetching_settings_gap", "604801", false},
        {"syncing_user_data_gap", "-1", false},        {"getting_location_gap", "2592000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // A value taken in one case stays stored, so every field is set back first. No start value
        // equals a value tried on the same field, so the comparison below cannot succeed by
        // accident.
        RemoteSettings::HTTPRequestTimeout().SetValue(10);
        RemoteSettings::CheckingNetGap().SetValue(30);
        RemoteSettings::SyncingTimeGap().SetValue(10);
        RemoteSettings::FetchingSettingsGap().SetValue(3600);
        RemoteSettings::SyncingUserDataGap().SetValue(3600);
        RemoteSettings::GettingLocationGap().SetValue(86400);
        // The pieces join into one row, for example
        // {"results":[{"Key":"http_request_timeout","Value":"60"}]}.
        AnswerSettingsWith(200, std::string(R"({"results":[{"Key":")") + c.key + R"(","Value":")" + c.value + R"("}]})");
        LogCapture log;
        ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
        App::Legacy::DataField* field = nullptr;
        // Finding the field by its key lets one table cover all of them; the assertion after the
        // loop catches a misspelt key before the pointer is used.
        for (App::Legacy::DataField* f : RemoteSettings::All())
            if (f->Key() == c.key)
                field = f;
        ASSERT_NE(field, nullptr);
        // Works both ways: a taken 60 reads back as 60, while a refused 61 leaves the 10 set
        // above.
        EXPECT_EQ(field->GetString() == c.value, c.taken);
        // The warning must appear exactly when the value is refused, so a needless one fails the
        // test as well.
        EXPECT_EQ(log.Contains(engine::LogPriority::Warning, std::string(c.key) + "=" + c.value + " is outside"), !c.taken)
            << log.All();
    }
}

TEST_F(RemoteSettingsFetchTest, FailedFetchesChangeNothingAndSayWhy)
{
    struct Case {
        const char* name;
        std::optional<std::pair<long, std::string>> answer; // nullopt: no response at all
        const char* logged;
    };
    // The nesting a hostile server can send: 200 KB, far beyond the stack of anything recursive.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The logged prefix shows which step gave up: GetRemoteRawData while unwrapping the reply,
    // IEGetAppRemoteSettings when there is no reply or the rows cannot be used. The plain text
    // sent with status 500 is not JSON, so it shows up as a parse error.
    const Case cases[] = {
        {"nested 100,000 deep", std::pair<long, std::string> {200, R"({"results":)" + deep + "}"},
         "[GetRemoteRawData] ex=JSON nested deeper than 64 levels; refused"},
        {"no response", std::nullopt, "[IEGetAppRemoteSettings] response is null"},
        {"unauthorized", std::pair<long, std::string> {403, R"({"error":"unauthorized"})"}, "[GetRemoteRawData] unauthorized"},
        {"empty body", std::pair<long, std::string> {200, ""}, "[GetRemoteRawData] input is null or empty"},
        {"no results", std::pair<long, std::string> {200, R"({"results":[]})"}, "[GetRemoteRawData] results is empty"},
        {"malformed", std::pair<long, std::string> {200, R"({"results":[{"Key":)"}, "[GetRemoteRawData] ex="},
        {"results not a list", std::pair<long, std::string> {200, R"({"results":"x"})"}, "[GetRemoteRawData] ex="},
        {"not an object", std::pair<long, std::string> {200, "[1,2]"}, "[GetRemoteRawData] ex="},
        {"rows of the wrong kind", std::pair<long, std::string> {200, R"({"results":[{"Key":{"a":1},"Value":"2"}]})"},
         "[IEGetAppRemoteSettings] ex"},
        {"rows without members", std::pair<long, std::string> {200, R"({"results":[{"Other":1}]})"},
         "[IEGetAppRemoteSettings] ex"},
        {"only null rows", std::pair<long, std::string> {200, R"({"results":[{"Key":null,"Value":null}]})"},
         "[IEGetAppRemoteSettings] remoteSettingsDataList.IsListNullOrEmpty()"},
        {"server error", std::pair<long, std::string> {500, "Internal Server Error"}, "[GetRemoteRawData] ex="},
    };
    // Both numbers are markers that a fetch would not produce here, so any write by a failed one
    // shows.
    RemoteSettings::CheckingNetGap().SetValue(45);
    LocalData::LastFetchAppRemoteSettingsTime().SetValue(1234);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer)
            AnswerSettingsWith(c.answer->first, c.answer->second);
        else
            _http->SetResponder([](const engine::HttpRequest&) { return FakeHttpTransport::NoResponse(); });
        LogCapture log;
        ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_TRUE(log.Contains(engine::LogPriority::Warning,
                                 "[IEGetAppRemoteSettings] Something is wrong while getting data from remote Settings"));
        // No case succeeds, so the flag must remain false through the whole table.
        EXPECT_FALSE(LocalData::IsAppRemoteSettingsFetched().GetBool());
        // The time of the last fetch moves only on success; otherwise one failure would hold back
        // the next unforced fetch for a whole gap.
        EXPECT_EQ(LocalData::LastFetchAppRemoteSettingsTime().GetInt(), 1234);
        EXPECT_EQ(RemoteSettings::CheckingNetGap().GetInt(), 45);
    }
}

TEST_F(RemoteSettingsFetchTest, AllFourMigrationFieldsSwitchTheServer)
{
    AnswerSettingsWith(200, R"({"results":[{"Key":"app_version","Value":"1"}]})");
    RemoteSettings::ParseUrl_Single().SetValue("http://127.0.0.1:10/parse/");
    RemoteSettings::ParseId_Single().SetValue("aaaabbbbccccddddeeeeffff00001111");
    RemoteSettings::ParseRestAPIKey_Single().SetValue("11110000ffffeeeeddddccccbbbbaaaa");
    EXPECT_FALSE(CommManager::IsMigrating()); // three of four are not enough
    // While one field is missing, the three others are ignored as a group, so address and keys of
    // two servers are never mixed.
    EXPECT_EQ(CommManager::GetParseClassUrl(CommManager::ParseClass::UserData),
              std::string(BUILT_IN_URL) + "classes/UserData/");
    EXPECT_EQ(CommManager::GetParseID(), BUILT_IN_ID);

    // Migration asks only whether the field is filled, so a single letter is enough here.
    RemoteSettings::ParseDotNetKey_Single().SetValue("x");
    EXPECT_TRUE(CommManager::IsMigrating());
    ASSERT_TRUE(Run(Comm().IEGetMigrationSettings()));
    const auto requests = SettingsRequests();
    // One request in all: the migrated server is asked directly, without trying the built-in one
    // first.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->url, "http://127.0.0.1:10/parse/classes/RemoteSettings/?keys=Key,Value");
    EXPECT_EQ(Header(*requests[0], "X-Parse-Application-Id"), "aaaabbbbccccddddeeeeffff00001111");
    EXPECT_EQ(Header(*requests[0], "X-Parse-REST-API-Key"), "11110000ffffeeeeddddccccbbbbaaaa");
    EXPECT_TRUE(CommManager::IsMigrating()); // it answered: kept

    // The migrated server breaks: its config is dropped and the built-in one used again.
    AnswerSettingsWith(500, "down");
    LogCapture log;
    ASSERT_TRUE(Run(Comm().IEGetMigrationSettings()));
    EXPECT_FALSE(CommManager::IsMigrating());
    // The four fields only count together, so an emptied address is enough to end the migration.
    EXPECT_EQ(RemoteSettings::ParseUrl_Single().GetString(), "");
    EXPECT_EQ(CommManager::GetParseUrl(), BUILT_IN_URL);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[IETryGettingMigrationParse] This migrated Parse config is "
                                                         "not working properly, falling back to use local Parse config"));
    // Not migrating: nothing to try.
    ASSERT_TRUE(Run(Comm().IEGetMigrationSettings()));
    EXPECT_TRUE(log.Contains("[IETryGettingMigrationParse] Still using local Parse config"));
    // One request for the server that answered and one for the broken one; the third run sent
    // nothing.
    EXPECT_EQ(SettingsRequests().size(), 2u);
}

TEST_F(RemoteSettingsFetchTest, KeysNeverReachTheLog)
{
    // The capture begins before both fetches, so it covers a refused reply as well as a successful
    // one.
    LogCapture log;
    AnswerSettingsWith(403, R"({"error":"unauthorized"})");
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
    AnswerSettingsWith(200, R"({"results":[{"Key":"app_version","Value":"1"}]})");
    ASSERT_TRUE(Run(Comm().IEGetAppRemoteSettings(true)));
    // Both values are sent as request headers, so printing a request's headers anywhere along the
    // way would fail this test.
    EXPECT_FALSE(log.Contains(BUILT_IN_KEY));
    EXPECT_FALSE(log.Contains(BUILT_IN_ID));
}

TEST(GetRemoteRawDataTest, UnwrapsTheQueryEnvelope)
{
    LogCapture log;
    struct Case {
        const char* input;
        bool firstOnly;
        const char* expected;
    };
    // With firstOnly the first row comes back as a bare object, otherwise the whole list as an
    // array. Anything that cannot be unwrapped gives an empty text instead of an exception, be it
    // cut off ({), valid JSON of another kind (null) or a list with no first row.
    const Case cases[] = {
        {R"({"results":[{"a":1},{"b":2}]})", false, R"([{"a":1},{"b":2}])"},
        {R"({"results":[{"a":1},{"b":2}]})", true, R"({"a":1})"},
        {R"({"results":[]})", true, ""},
        {R"({"other":[1]})", false, ""},
        {R"({"error":"unauthorized"})", true, ""},
        {R"({"error": "unauthorized"})", true, ""}, // not the exact text: no "results" either
        {"", false, ""},
        {"{", false, ""},
        {"null", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(CommManager::GetRemoteRawData(c.input, c.firstOnly), c.expected);
    }
    // The unwrapped text is written to the log, so whatever a row contains can be read there.
    EXPECT_TRUE(log.Contains("[GetRemoteRawData] result={\"a\":1}"));
}

} // namespace
