// The user-record sync against a fake transport: what is sent, what is
// taken from the answers, and what is left alone.
#include "OnlineFixture.h"

#include "online/FieldJson.h"
#include "persistence/UserData.h"
#include "support/FakeHttpTransport.h"

#include <gtest/gtest.h>

namespace {

using App::CommManager;
using App::FieldJson;
using App::UserData;
using engine::HttpMethod;
using testing_support::FakeHttpTransport;
using testing_support::LogCapture;
using testing_support::ScopedFakeHttp;

// Ends in a slash because the expected addresses below are made by appending "classes/UserData/"
// straight to it.
constexpr const char* URL = "http://127.0.0.1:9/parse/";

// A test picks the backend's behaviour with Backend() or by assigning _answer, drives the sync to
// its end with Run(), then checks the stored UserData fields and the requests that Sent() hands
// back.
class UserDataSyncTest : public online_test::OnlineFixture {
protected:
    // The backend address and keys are set before the game starts. The responder is installed once
    // but reads _answer through this on each request, so a test can swap the answer between two
    // syncs without touching the transport.
    void SetUp() override
    {
        UseBackend(URL, "00112233445566778899aabbccddeeff", "ffeeddccbbaa99887766554433221100");
        StartGame();
        // Connectivity checks are of no interest here.
        _http->SetResponder([this](const engine::HttpRequest& request) -> std::optional<engine::HttpResult> {
            // HEAD is settled before _answer is asked, so an _answer that replies to whatever
            // method it gets never replies to a connectivity check.
            if (request.method == HttpMethod::Head)
                return FakeHttpTransport::NoResponse();
            return _answer(request);
        });
    }

    // Returns copies of the requests with this method, in the order of the transport's list and
    // whether answered or not. Nothing here empties that list, so tests that loop over cases
    // compare its size before and after a sync.
    [[nodiscard]] std::vector<engine::HttpRequest> Sent(HttpMethod method)
    {
        std::vector<engine::HttpRequest> found;
        for (const auto& pending : _http->Requests())
            if (pending.request.method == method)
                found.push_back(pending.request);
        return found;
    }

    // PUTs whose answer has been delivered. The start-up's connectivity check
    // stays unanswered, so "nothing in flight" never comes.
    [[nodiscard]] size_t AnsweredPuts()
    {
        size_t count = 0;
        // The && gives a bool that adds 1 or 0, so a PUT that is on the list but still waits for
        // its answer adds nothing.
        for (const auto& pending : _http->Requests())
            count += pending.request.method == HttpMethod::Put && pending.answered;
        return count;
    }

    // Answers lookups with `record` (nullopt: no match), creates and updates with success.
    void Backend(std::optional<nlohmann::json> record)
    {
        // The record is captured by copy because _answer keeps the lambda after Backend() has
        // returned and its parameter is gone.
        _answer = [record](const engine::HttpRequest& request) -> std::optional<engine::HttpResult> {
            switch (request.method) {
            case HttpMethod::Get: {
                // Without a record the list stays empty and the body is {"results":[]}: a
                // successful answer without a match, which the sync treats differently from a
                // failed lookup.
                nlohmann::json results = nlohmann::json::array();
                if (record)
                    results.push_back(*record);
                return FakeHttpTransport::Response(200, nlohmann::json {{"results", results}}.dump());
            }
            case HttpMethod::Post:
                return FakeHttpTransport::Response(201, R"({"objectId":"Obj123","createdAt":"2026-12-23T05:00:00.000Z"})");
            case HttpMethod::Put:
                return FakeHttpTransport::Response(200, R"({"updatedAt":"2026-12-23T06:00:00.000Z"})");
            default:
                return FakeHttpTransport::NoResponse();
            }
        };
    }

    // Starts out with a real callable because calling an empty std::function throws. Until a test
    // assigns another one, requests get no response.
    std::function<std::optional<engine::HttpResult>(const engine::HttpRequest&)> _answer
        = [](const engine::HttpRequest&) { return FakeHttpTransport::NoResponse(); };
    // Declared after _answer and therefore destroyed before it, so the function that the responder
    // calls outlives the transport.
    ScopedFakeHttp _http;
};

TEST_F(UserDataSyncTest, FirstSyncCreatesTheRecordWithEveryMemberInOrder)
{
    // No object id is stored yet, so the sync first asks for this device's record, gets no match
    // and only then sends the POST.
    Backend(std::nullopt);
    UserData::DeviceUUID().SetValue("dev-1");
    UserData::Single_Coin().SetValue(40);
    ASSERT_TRUE(Run(Comm().IESyncUserData()));

    const auto posts = Sent(HttpMethod::Post);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].url, std::string(URL) + "classes/UserData/");
    // ordered_json keeps the members as they stand in the text. Plain nlohmann::json sorts them by
    // name, which would make the position checks below meaningless.
    const auto body = nlohmann::ordered_json::parse(posts[0].body);
    ASSERT_EQ(body.size(), 34u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    // The positions follow from the group sizes: 8 members at 0 to 7, 13 at 8 to 20, 12 at 21 to
    // 32, and is_locked at 33, which makes 34. A field added to one group shifts the groups after
    // it.
    EXPECT_EQ(keys.front(), "uuid");                  // FieldArr first
    EXPECT_EQ(keys[8], "device_uuid");                // then PushOnlyFieldArr
    EXPECT_EQ(keys[21], "user_single_achieved_league_ids"); // then FieldArr_Single
    EXPECT_EQ(keys.back(), "is_locked");              // GetOnlyFieldArr last, on a create only
    EXPECT_EQ(body["is_locked"], false);
    // The slots travel as one comma-joined text, not as a JSON list.
    EXPECT_EQ(body["active_slots"], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(body["user_single_coin"], 40);
    EXPECT_TRUE(body["device_memory"].is_number_integer());
    EXPECT_FALSE(body.contains("objectId"));
    // The id comes from the create's answer; storing it is what turns the next sync into a lookup
    // by object id.
    EXPECT_EQ(UserData::ParseUUID().GetString(), "Obj123");
    EXPECT_EQ(UserData::CreatedAt().GetString(), ""); // not logged in
    // Before creating, the device's own record was looked for.
    ASSERT_EQ(Sent(HttpMethod::Get).size(), 1u);
    EXPECT_EQ(Sent(HttpMethod::Get)[0].url, CommManager::GetUserDataUrlByDeviceUUID());

    // The record exists now: the next sync looks it up by object id and creates nothing.
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    // The backend still answers "no match" to this second lookup, yet no second record is created:
    // with an object id stored, an empty result does not lead to a POST.
    EXPECT_EQ(Sent(HttpMethod::Post).size(), 1u);
    const auto gets = Sent(HttpMethod::Get);
    ASSERT_EQ(gets.size(), 2u);
    // Decoded, the query is where={"objectId":"Obj123"}.
    EXPECT_EQ(gets[1].url, std::string(URL) + "classes/UserData/?where=%7B%22objectId%22%3A%22Obj123%22%7D");
    // One fewer than the 34 members of the create, because is_locked is left out.
    EXPECT_EQ(CommManager::GetLocalUserData(false).size(), 33u);
}

TEST_F(UserDataSyncTest, LoggedInUsersAreFoundByUuidAndGetTheirDates)
{
    Backend(std::nullopt);
    UserData::DeviceUUID().SetValue("dev-1");
    // A set UUID is what makes the user count as logged in. It changes two things here: the
    // creation date is kept, and later lookups go by account.
    UserData::UUID().SetValue("acc-1");
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    EXPECT_EQ(UserData::CreatedAt().GetString(), "2026-12-23T05:00:00.000Z");

    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    const auto gets = Sent(HttpMethod::Get);
    ASSERT_EQ(gets.size(), 2u); // the device lookup before the create, then by account
    // The first sync was answered with an object id as well, but the account id takes precedence
    // over it in the lookup.
    EXPECT_EQ(gets[1].url, std::string(URL) + "classes/UserData/?where=%7B%22uuid%22%3A%22acc-1%22%7D");
}

// A searched text passes two layers. JSON escaping keeps it inside its string, and
// percent-encoding keeps the JSON inside one URL parameter. So bob"} first becomes bob\"} and then
// bob%5C%22%7D.
TEST_F(UserDataSyncTest, SearchedTextsCannotChangeTheQuery)
{
    struct Case {
        std::string name;
        std::string encodedWhere;
    };
    const Case cases[] = {
        {R"(bob"} , "objectId":{"$exists":true)", "%7B%22lower_user_name%22%3A%22bob%5C%22%7D%20%2C%20%5C%22objectId%5C%22%3A%7B%5C%22%24exists%5C%22%3Atrue%22%7D"},
        {"a&limit=1000#", "%7B%22lower_user_name%22%3A%22a%26limit%3D1000%23%22%7D"},
        {"back\\slash", "%7B%22lower_user_name%22%3A%22back%5C%5Cslash%22%7D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommManager::GetUserDataUrlByLowerUsername(c.name),
                  std::string(URL) + "classes/UserData/?where=" + c.encodedWhere);
    }
    // An empty id gives an empty address instead of a query for records whose uuid is empty.
    EXPECT_EQ(CommManager::GetUserDataUrlByUserUUID(""), "");
}

TEST_F(UserDataSyncTest, ForcedDataIsAppliedAndEchoedWithItsMarkerEmptied)
{
    UserData::ParseUUID().SetValue("Obj123");
    UserData::Single_Coin().SetValue(10);
    UserData::DeviceModel().SetValue("Local model");
    // The value of forced_data is itself JSON text inside a JSON string, so it is parsed
    // separately from the record. The plain coin value of 1 differs from both the local 10 and the
    // forced 500, which shows where the final value came from.
    Backend(nlohmann::json {{"objectId", "Obj123"},
                            {"is_locked", true},
                            {"user_single_coin", 1},
                            {"forced_data", R"({"user_single_coin":500,"device_model":"Forced","user_name":"Ann"})"}});
    ASSERT_TRUE(Run(Comm().IESyncUserData()));
    // Waits until a PUT has been answered; the end of the sync alone is not taken as a sign of
    // that.
    ASSERT_TRUE(RunUntilReal([&] { return AnsweredPuts() > 0; }));

    EXPECT_EQ(UserData::Single_Coin().GetInt(), 500);        // forced, not the plain 1
    EXPECT_TRUE(UserData::IsLocked().GetBool());             // always from the backend
    EXPECT_EQ(UserData::Username().GetString(), "Ann");
    EXPECT_NE(UserData::DeviceModel().GetString(), "Forced");  // push-only: never taken
    const auto puts = Sent(HttpMethod::Put);
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].url, std::string(URL) + "classes/UserData/Obj123");
    const auto echo = nlohmann::json::parse(puts[0].body);
    EXPECT_EQ(echo["user_single_coin"], 500);
    // Emptying the marker ends the forcing: a later sync that reads back an empty forced_data
    // applies nothing, so the player's own progress is not overwritten again.
    EXPECT_EQ(echo["forced_data"], "");
    EXPECT_EQ(echo["user_name"], "Ann");
    EXPECT_FALSE(echo.contains("device_model")); // not applied, so not echoed
    // Two applied fields plus the marker. The lock flag was taken too, but from the plain record
    // and not from the forced data, so it is absent.
    EXPECT_EQ(echo.size(), 3u);
}

// Forced values outside their field's range are refused, and the echo
// names only what was applied (with the marker emptied).
TEST_F(UserDataSyncTest, ForcedValuesOutOfRangeAreRefusedAndNotEchoed)
{
    struct Case {
        const char* forced;
        int32_t coins;      // afterwards
        int32_t cups;       // afterwards
        const char* echoed; // the echo without "forced_data"
    };
    // Members are judged one by one: in the second row -5 is refused and the coins stay at 10,
    // while the cups in the same text become 2. 999999999 is accepted and 2147483647 is not,
    // although both fit an int32_t. An unknown name is passed over. Where nothing is applied, a
    // PUT still goes out to empty the marker.
    const Case cases[] = {
        {R"({"user_single_coin":500})", 500, 0, R"({"user_single_coin":500})"},
        {R"({"user_single_coin":-5,"user_single_cup":2})", 10, 2, R"({"user_single_cup":2})"},
        {R"({"user_single_coin":2147483647})", 10, 0, "{}"},
        {R"({"user_single_coin":"1000000000"})", 10, 0, "{}"},
        {R"({"user_single_coin":999999999})", 999999999, 0, R"({"user_single_coin":999999999})"},
        {R"({"user_single_coin":1e12,"user_single_cup":-1})", 10, 0, "{}"},
        {R"({"user_single_coin":"12abc","no_such_field":1})", 10, 0, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forced);
        // The fields outlive a case, so each one starts again from the same id, 10 coins and 0
        // cups.
        UserData::ParseUUID().SetValue("Obj123");
        UserData::Single_Coin().SetValue(10);
        UserData::Single_Cup().SetValue(0);
        Backend(nlohmann::json {{"objectId", "Obj123"}, {"forced_data", c.forced}});
        const size_t putsBefore = Sent(HttpMethod::Put).size();
        ASSERT_TRUE(Run(Comm().IESyncUserData()));
        // There can't be more answered PUTs than sent ones, so exceeding the earlier number sent
        // proves that this case's own PUT was answered.
        ASSERT_TRUE(RunUntilReal([&] { return AnsweredPuts() > putsBefore; }));
        EXPECT_EQ(UserData::Single_Coin().GetInt(), c.coins);
        EXPECT_EQ(UserData::Single_Cup().GetInt(), c.cups);
        const auto puts = Sent(HttpMethod::Put);
        ASSERT_EQ(puts.size(), putsBefore + 1);
        auto echo = nlohmann::json::parse(puts.back().body);
        EXPECT_EQ(echo["forced_data"], "");
        // The marker is checked and then removed, so that the table only has to list the applied
        // fields.
        echo.erase("forced_data");
        EXPECT_EQ(echo, nlohmann::json::parse(c.echoed));
    }
}

TEST_F(UserDataSyncTest, ForcedDataOfTheWrongShapeIsNotApplied)
{
    struct Case {
        const char* name;
        nlohmann::json forced; // the member's value; null: no member at all
        engine::LogPriority priority;
        const char* logged;
    };
    // Absent or empty forced data is logged as a warning, unreadable data as an error. The deeply
    // nested row is well-formed JSON with a valid coin value in front, but the depth limit refuses
    // the text as a whole, so not even the coins are applied.
    const Case cases[] = {
        {"an object, not a text", nlohmann::json {{"user_single_coin", 500}}, engine::LogPriority::Error,
         "[IESyncUserData] forcedFieldDict ex="},
        {"empty text", "", engine::LogPriority::Warning, "[IESyncUserData] forcedFieldDict is null or empty"},
        {"not JSON", "{coins", engine::LogPriority::Error, "[IESyncUserData] forcedFieldDict ex="},
        {"a list", "[500]", engine::LogPriority::Error, "[IESyncUserData] forcedFieldDict ex="},
        {"a number", 500, engine::LogPriority::Error, "[IESyncUserData] forcedFieldDict ex="},
        {"no member", nullptr, engine::LogPriority::Warning, "[IESyncUserData] remoteDict doesn't contain any forced field"},
        {"nested 100,000 deep", R"({"user_single_coin":500,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         engine::LogPriority::Error, "[IESyncUserData] forcedFieldDict ex=JSON nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::ParseUUID().SetValue("Obj123");
        UserData::Single_Coin().SetValue(10);
        nlohmann::json record = {{"objectId", "Obj123"}, {"user_single_coin", 1}};
        // A null in the table leaves the member out of the record instead of sending it as null.
        if (!c.forced.is_null())
            record["forced_data"] = c.forced;
        Backend(record);
        const auto putsBefore = Sent(HttpMethod::Put).size();
        LogCapture log;
        ASSERT_TRUE(Run(Comm().IESyncUserData()));
        // Gives a wrongly started PUT a few frames to show up before the count is compared.
        Game().RunFrames(3);
        EXPECT_TRUE(log.Contains(c.priority, c.logged)) << log.All();
        // Neither the forced 500 nor the record's plain 1 may replace the local 10.
        EXPECT_EQ(UserData::Single_Coin().GetInt(), 10);
        EXPECT_EQ(Sent(HttpMethod::Put).size(), putsBefore);
    }
}

TEST_F(UserDataSyncTest, FailedOrEmptyLookupsChangeNothingAndCreateNothing)
{
    struct Case {
        const char* name;
        std::optional<std::pair<long, std::string>> answer;
        const char* logged;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The rows fail at successive stages: the request, the parsing, the record's shape, and its
    // members. The last row gets furthest: its record is accepted, but "yes" is no lock flag and
    // the object is no coin count, so both are ignored.
    const Case cases[] = {
        {"nested 100,000 deep", std::pair<long, std::string> {200, R"({"results":[)" + deep + "]}"},
         "[GetRemoteRawData] ex=JSON nested deeper than 64 levels; refused"},
        {"no match", std::pair<long, std::string> {200, R"({"results":[]})"}, "[IEGetUserDataByParseUUId]"},
        {"no response", std::nullopt, "[IEGetUserDataByParseUUId] response==null"},
        {"server error", std::pair<long, std::string> {500, "x"}, "[IEGetUserDataByParseUUId] response.StatusCode=500"},
        {"unauthorized", std::pair<long, std::string> {403, R"({"error":"unauthorized"})"},
         "[IEGetUserDataByParseUUId] response.StatusCode=403"},
        {"record not an object", std::pair<long, std::string> {200, R"({"results":[7]})"}, "[IESyncUserData] remoteDict ex="},
        {"empty record", std::pair<long, std::string> {200, R"({"results":[{}]})"}, "[IESyncUserData] remoteDict is null or empty"},
        {"wrong member kinds", std::pair<long, std::string> {200, R"({"results":[{"is_locked":"yes","user_single_coin":{"a":1}}]})"},
         "[IESyncUserData] remoteDict doesn't contain any forced field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::ParseUUID().SetValue("Obj123");
        UserData::Single_Coin().SetValue(10);
        UserData::IsLocked().SetValue(false);
        const auto answer = c.answer;
        // Replies to a POST or PUT in the same way as to a GET, so one sent by mistake would be
        // recorded and caught below.
        _answer = [answer](const engine::HttpRequest&) -> std::optional<engine::HttpResult> {
            if (!answer)
                return FakeHttpTransport::NoResponse();
            return FakeHttpTransport::Response(answer->first, answer->second);
        };
        LogCapture log;
        ASSERT_TRUE(Run(Comm().IESyncUserData()));
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_TRUE(log.Contains("[IESyncUserData] End"));
        EXPECT_EQ(UserData::Single_Coin().GetInt(), 10);
        EXPECT_FALSE(UserData::IsLocked().GetBool());
        // The id has to survive a failed lookup. Were it cleared, the next sync would take the
        // path that can create a second record.
        EXPECT_EQ(UserData::ParseUUID().GetString(), "Obj123");
        // No earlier count is needed here, since none of the cases may send a POST or PUT.
        EXPECT_TRUE(Sent(HttpMethod::Post).empty());
        EXPECT_TRUE(Sent(HttpMethod::Put).empty());
    }
}

TEST_F(UserDataSyncTest, FailedCreatesLeaveTheRecordToBeCreatedNextTime)
{
    // A create counts only with a success status, a JSON body and an objectId that is text; each
    // row breaks one of these.
    const std::pair<long, std::string> answers[] = {
        {500, "x"}, {201, "not json"}, {201, R"({"createdAt":"2026"})"}, {201, R"({"objectId":{"nested":1}})"}};
    for (const auto& [status, body] : answers) {
        SCOPED_TRACE(body);
        _answer = [status, body](const engine::HttpRequest& request) {
            if (request.method == HttpMethod::Get)
                return std::optional(FakeHttpTransport::Response(200, R"({"results":[]})"));
            return std::optional(FakeHttpTransport::Response(status, body));
        };
        ASSERT_TRUE(Run(Comm().IESyncUserData()));
        EXPECT_EQ(UserData::ParseUUID().GetString(), "");
    }
    // One POST per sync: a failed create is not repeated within the same sync, but the empty id
    // lets the next one try again.
    EXPECT_EQ(Sent(HttpMethod::Post).size(), 4u);
}

// The game quit after the backend stored its first record but before the
// answer came: the next sync finds that record by the device id instead of
// creating a second one, and creates nothing while it cannot tell.
TEST_F(UserDataSyncTest, ARecordWhoseCreateAnswerWasLostIsFoundByTheDevice)
{
    struct Case {
        const char* name;
        std::optional<std::pair<long, std::string>> lookup;
        size_t posts;
        const char* objectId;
        bool locked; // the found record is synced as any other: its lock flag is taken
    };
    // Only a successful lookup without a usable record leads to a POST. A record lacking an
    // objectId counts as no match, while an error or silence leaves the id empty and postpones the
    // decision to a later sync.
    const Case cases[] = {
        {"found", std::pair<long, std::string> {200, R"({"results":[{"objectId":"Lost1","device_uuid":"dev \"x\"&1","is_locked":true}]})"}, 0, "Lost1", true},
        {"none yet", std::pair<long, std::string> {200, R"({"results":[]})"}, 1, "Obj123", false},
        {"found without an id", std::pair<long, std::string> {200, R"({"results":[{"device_uuid":"d"}]})"}, 1, "Obj123", false},
        {"lookup failed", std::pair<long, std::string> {500, "x"}, 0, "", false},
        {"no answer", std::nullopt, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::ParseUUID().SetValue("");
        // The first case sets the lock flag, which would otherwise still be set in the cases after
        // it.
        UserData::IsLocked().SetValue(false);
        UserData::DeviceUUID().SetValue("dev \"x\"&1");
        const auto lookup = c.lookup;
        const size_t postsBefore = Sent(HttpMethod::Post).size();
        const size_t getsBefore = Sent(HttpMethod::Get).size();
        _answer = [lookup](const engine::HttpRequest& request) -> std::optional<engine::HttpResult> {
            if (request.method == HttpMethod::Post)
                return FakeHttpTransport::Response(201, R"({"objectId":"Obj123","createdAt":"2026"})");
            if (request.method != HttpMethod::Get || !lookup)
                return FakeHttpTransport::NoResponse();
            return FakeHttpTransport::Response(lookup->first, lookup->second);
        };
        ASSERT_TRUE(Run(Comm().IESyncUserData()));
        EXPECT_EQ(Sent(HttpMethod::Post).size() - postsBefore, c.posts);
        EXPECT_EQ(UserData::ParseUUID().GetString(), c.objectId);
        EXPECT_EQ(UserData::IsLocked().GetBool(), c.locked);
        const auto gets = Sent(HttpMethod::Get);
        // A single GET is enough even when the record is found: its id and lock flag are taken
        // from the device lookup itself, without asking again by object id.
        ASSERT_EQ(gets.size(), getsBefore + 1);
        EXPECT_EQ(gets.back().url, std::string(URL)
                                       + "classes/UserData/?where=%7B%22device_uuid%22%3A%22dev%20%5C%22x%5C%22%261%22%7D");
    }
}

// The stored id is trimmed and then encoded, so each "/" becomes %2F and "?" becomes %3F. The dots
// stay, but without a real slash next to them they can't climb to another path.
TEST_F(UserDataSyncTest, ObjectIdsFromTheServerStayOnePathSegment)
{
    UserData::ParseUUID().SetValue(" ../schemas/UserData?x=1 ");
    _answer = [](const engine::HttpRequest&) { return std::optional(FakeHttpTransport::Response(200, "{}")); };
    ASSERT_TRUE(Run(Comm().IEPutUserData()));
    const auto puts = Sent(HttpMethod::Put);
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].url, std::string(URL) + "classes/UserData/..%2Fschemas%2FUserData%3Fx%3D1");
    // An update sends 33 members, without the is_locked that a create includes.
    EXPECT_EQ(nlohmann::json::parse(puts[0].body).size(), 33u);
}

} // namespace
