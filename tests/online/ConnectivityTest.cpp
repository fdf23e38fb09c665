// The connectivity loop, focus gains and the server clock, on a fake transport
// and the headless game's virtual clock.
#include "OnlineFixture.h"

#include "base/AppActions.h"
#include "engine/app/ApplicationEvents.h"
#include "engine/time/Time.h"
#include "online/FieldJson.h"
#include "online/HttpDate.h"
#include "persistence/RemoteSettings.h"
#include "support/FakeHttpTransport.h"

#include <gtest/gtest.h>

namespace {

using App::FieldJson;
using App::RemoteSettings;
using engine::HttpMethod;
using testing_support::FakeHttpTransport;
using testing_support::LogCapture;
using testing_support::ScopedFakeHttp;

// Must match the Date header that SetUp answers with.
constexpr int64_t DATE_MS = 1798002540000; // Wed, 23 Dec 2026 05:09:00 GMT

// Counts the connectivity events. Both connections hold this object's address, so it must not be
// copied or moved; create it before StartGame to catch the event of the first check.
struct NetListener {
    int connects = 0;
    int disconnects = 0;
    engine::Connection up = App::AppActions::ConnectNet().Connect(this, &NetListener::OnConnect);
    engine::Connection down = App::AppActions::DisconnectNet().Connect(this, &NetListener::OnDisconnect);
    void OnConnect() { ++connects; }
    void OnDisconnect() { ++disconnects; }
};

class ConnectivityTest : public online_test::OnlineFixture {
protected:
    // Does not start the game, so that a test can first attach a listener, change the answer or
    // set the focus state. The addresses are not contacted, as the fake transport answers.
    void SetUp() override
    {
        UseBackend("http://127.0.0.1:9/parse/", "00112233445566778899aabbccddeeff", "ffeeddccbbaa99887766554433221100");
        _checkingNetUrl = "http://127.0.0.1:9/check";
        Answer(200, {{"Date", "Wed, 23 Dec 2026 05:09:00 GMT"}});
    }
    void TearDown() override
    {
        // The home screen query is static and outlives the fixture, so a test that turned it on
        // would otherwise affect the next one.
        ShowHome(false);
        OnlineFixture::TearDown();
    }

    static void ShowHome(bool shown)
    {
        App::CommManager::SetHomeScreenQuery([shown] { return shown; });
    }

    // Replaces the answer for later connectivity checks, which are the HEAD requests; other
    // methods get a valid settings body whatever the status. Status 0 stands for no response at
    // all, so Answer(0, {}) cuts off the check but not the settings fetch.
    void Answer(long status, std::vector<std::pair<std::string, std::string>> headers)
    {
        // Status and headers are captured by value because the responder is called long after this
        // function has returned.
        _http->SetResponder([status, headers](const engine::HttpRequest& request) -> std::optional<engine::HttpResult> {
            if (request.method != HttpMethod::Head)
                return FakeHttpTransport::Response(200, R"({"results":[{"Key":"app_version","Value":"1"}]})");
            if (status == 0)
                return FakeHttpTransport::NoResponse("Couldn't connect to server");
            return FakeHttpTransport::Response(status, "", headers);
        });
    }

    // Counts from the start of the test and is not reset, so tests compare it with an earlier
    // count or expect a running total.
    [[nodiscard]] std::size_t Sent(HttpMethod method)
    {
        std::size_t count = 0;
        for (const auto& pending : _http->Requests())
            count += pending.request.method == method ? 1 : 0;
        return count;
    }

    // Constructed with the fixture, before SetUp runs, so the fake is in place before the game can
    // send anything.
    ScopedFakeHttp _http;
};

TEST_F(ConnectivityTest, AnyAnswerMeansConnectedAndNoAnswerDisconnected)
{
    NetListener net;
    // Even a server error proves that the network is reachable, so a 500 must count as connected.
    Answer(500, {});
    StartGame();
    Game().RunFrames(2);
    ASSERT_EQ(Sent(HttpMethod::Head), 1u);
    const auto& check = _http->Requests()[0].request;
    EXPECT_EQ(check.url, "http://127.0.0.1:9/check");
    EXPECT_TRUE(check.headers.empty() || check.headers[0].first != "X-Parse-Application-Id");
    EXPECT_TRUE(Comm().IsConnected());
    EXPECT_EQ(net.connects, 1);

    Answer(0, {});
    LogCapture log;
    ASSERT_TRUE(Run(Comm().IECheckNet()));
    EXPECT_FALSE(Comm().IsConnected());
    EXPECT_EQ(net.disconnects, 1);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[IECheckNet]"));
}

TEST_F(ConnectivityTest, TheLoopChecksAgainAfterTheGapOfRealTime)
{
    StartGame();
    RemoteSettings::CheckingNetGap().SetValue(60);
    Game().RunFrames(2);
    EXPECT_EQ(Sent(HttpMethod::Head), 1u);
    Game().Advance(29.0); // the first wait still uses the gap read before the change: 30 s
    EXPECT_EQ(Sent(HttpMethod::Head), 1u);
    // 29 s plus 2 s passes the 30 s of the first wait, and the wait that starts now uses the new
    // gap of 60 s.
    Game().Advance(2.0);
    EXPECT_EQ(Sent(HttpMethod::Head), 2u);
    engine::Time::SetTimeScale(0.00001f); // a paused game still checks
    // The second check ran at about 30 s, so the third is due at about 90 s: 57 s more leads to 88
    // s, still too early, and the next 4 s to 92 s. On scaled time the wait would hardly move.
    Game().Advance(57.0);
    EXPECT_EQ(Sent(HttpMethod::Head), 2u);
    Game().Advance(4.0);
    EXPECT_EQ(Sent(HttpMethod::Head), 3u);
}

TEST_F(ConnectivityTest, NonPositiveGapFallsBackToTheDefault)
{
    StartGame();
    RemoteSettings::CheckingNetGap().SetValue(0);
    Game().Advance(31.0); // the first gap of 30 s, then the mended 30 s
    EXPECT_EQ(Sent(HttpMethod::Head), 2u);
    // The clock is at 41 s and the next check is due at about 60 s. A gap of 0 taken literally
    // would have sent many more requests by now.
    Game().Advance(10.0);
    EXPECT_EQ(Sent(HttpMethod::Head), 2u);
}

TEST_F(ConnectivityTest, ClockSyncsOnlyOnTheHomeScreenAndRunsOnRealTime)
{
    StartGame();
    Game().RunFrames(3);
    EXPECT_EQ(Comm().GetServerTimeMs(), 0); // not on the home screen

    ShowHome(true);
    ASSERT_TRUE(Run(Comm().IECheckNet()));
    const int64_t synced = Comm().GetUTCTimeMs();
    EXPECT_GE(synced, DATE_MS);
    // The clock keeps running while Run finishes its frames, so the time may be slightly past the
    // header's: up to five frames of 17 ms fit in the margin.
    EXPECT_LT(synced, DATE_MS + 100);
    EXPECT_EQ(Comm().GetServerTimeMs(), synced);
    EXPECT_EQ(Comm().GetUTCTime(), synced / 1000);

    engine::Time::SetTimeScale(0.00001f);
    const double before = engine::Time::RealtimeSinceStartup();
    Game().Advance(2.0);
    // Each frame adds its length rounded to whole milliseconds: 120 x 17 ms.
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - before, 2.0, 1e-6);
    // 2 s at 60 frames per second are 120 frames, hence 2040 ms and not 2000. The time scale is
    // close to zero here, so the clock must be adding unscaled time.
    EXPECT_EQ(Comm().GetUTCTimeMs() - synced, 120 * 17);
    // The local offset is looked up for the date in the header because it can change over the year
    // with daylight saving time.
    EXPECT_NEAR(static_cast<double>(Comm().GetLocalTimeMs() - Comm().GetUTCTimeMs()),
                static_cast<double>(App::HttpDate::LocalOffsetSeconds(std::chrono::sys_seconds(std::chrono::seconds(DATE_MS / 1000))) * 1000),
                1.0);

    Comm().SetServerTimeMs(5000);
    Game().Advance(1.0);
    // A server time set by hand advances by the same rounding: 60 frames of 17 ms turn 5000 into
    // 6020.
    EXPECT_EQ(Comm().GetServerTimeMs(), 5000 + 60 * 17);
}

TEST_F(ConnectivityTest, BadOrMissingDatesLeaveTheClocksAlone)
{
    StartGame();
    // The launch check receives the valid date from SetUp, so it has to pass before the home
    // screen is shown; otherwise it would set the clock and the zeros expected below would fail.
    Game().RunFrames(2);
    ShowHome(true);
    // A missing header, text that is no date, and a well-formed date whose zone is not GMT.
    const std::vector<std::vector<std::pair<std::string, std::string>>> answers = {
        {}, {{"Date", "yesterday"}}, {{"Date", "Wed, 23 Dec 2026 05:09:00 CET"}}};
    for (const auto& headers : answers) {
        Answer(200, headers);
        // A new capture for each answer, so that an error logged for the previous one cannot
        // satisfy the check.
        LogCapture log;
        ASSERT_TRUE(Run(Comm().IECheckNet()));
        EXPECT_TRUE(Comm().IsConnected());
        EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[IECheckNet] ex=")) << log.All();
        EXPECT_EQ(Comm().GetServerTimeMs(), 0);
    }
}

TEST_F(ConnectivityTest, FirstFocusGainIsTheLaunchAndLaterOnesRefresh)
{
    StartGame();
    Game().RunFrames(2);
    // Taken after the launch check, so that the counts below measure what the focus events add.
    const auto heads = Sent(HttpMethod::Head);
    engine::ApplicationEvents::Focus().Raise(true); // the launch
    Game().RunFrames(2);
    EXPECT_EQ(Sent(HttpMethod::Head), heads);
    EXPECT_EQ(Sent(HttpMethod::Get), 0u);

    engine::ApplicationEvents::Focus().Raise(false);
    engine::ApplicationEvents::Focus().Raise(true);
    Game().RunFrames(2);
    EXPECT_EQ(Sent(HttpMethod::Head), heads + 1);
    EXPECT_EQ(Sent(HttpMethod::Get), 1u); // the last fetch was long ago

    // No loss of focus precedes this gain, yet it still triggers a check.
    engine::ApplicationEvents::Focus().Raise(true); // within the gap: checked, not fetched
    Game().RunFrames(2);
    EXPECT_EQ(Sent(HttpMethod::Head), heads + 2);
    EXPECT_EQ(Sent(HttpMethod::Get), 1u);
}

TEST_F(ConnectivityTest, ALaunchGainBeforeTheManagerMakesTheNextGainARefresh)
{
    // Focus is already held when the game starts, so the launch gain counts as spent and the first
    // one raised later is a refresh, unlike in the previous test.
    engine::ApplicationEvents::SetHasFocus(true); // the window's gain came first
    StartGame();
    engine::ApplicationEvents::SetHasFocus(false);
    Game().RunFrames(2);
    const auto heads = Sent(HttpMethod::Head);
    engine::ApplicationEvents::Focus().Raise(true);
    Game().RunFrames(2);
    EXPECT_EQ(Sent(HttpMethod::Head), heads + 1);
    EXPECT_EQ(Sent(HttpMethod::Get), 1u);
}

} // namespace
