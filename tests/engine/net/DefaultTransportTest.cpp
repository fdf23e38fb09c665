// The transport Http makes when none was set: the platform's, once the
// platform has started; before that every request fails, logged, instead of
// going nowhere.
#include "engine/net/Http.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/CurlHttpTransport.h"
#include "engine/platform/PlatformStartup.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using engine::Http;

class DefaultTransportTest : public ::testing::Test {
protected:
    void SetUp() override { _previous = Http::SetTransport(nullptr); }
    void TearDown() override
    {
        engine::platform::Start();
        Http::SetTransport(std::move(_previous));
    }

    std::shared_ptr<engine::HttpTransport> _previous;
};

TEST_F(DefaultTransportTest, WithoutThePlatformARequestFailsFromPoll)
{
    Http::SetDefaultTransport(nullptr);
    testing_support::LogCapture log;
    engine::HttpRequest request;
    request.url = "http://127.0.0.1:9/nothing";
    std::optional<engine::HttpResult> result;
    Http::Send(request, [&](const engine::HttpResult& r) { result = r; });
    EXPECT_FALSE(result) << "answered inside Send";
    EXPECT_EQ(Http::InFlight(), 1u);
    Http::Poll();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->HasResponse());
    EXPECT_EQ(result->error, "no HTTP transport");
    EXPECT_TRUE(log.Contains("no transport installed"));
}

TEST_F(DefaultTransportTest, ThePlatformInstallsLibcurl)
{
    engine::platform::Start();
    EXPECT_NE(dynamic_cast<engine::platform::CurlHttpTransport*>(&Http::Transport()), nullptr);
}

// Both transports end their poll through one runner: a callback that throws
// is logged, and the callbacks after it still run, in order.
TEST(FinishedHttpRequests, AThrowingCallbackIsLoggedAndTheRestStillRun)
{
    testing_support::LogCapture log;
    std::vector<int> ran;
    std::vector<engine::FinishedHttpRequest> finished;
    finished.push_back({[&](const engine::HttpResult&) { ran.push_back(1); throw std::runtime_error("boom"); }, {}});
    finished.push_back({nullptr, {}});
    finished.push_back({[&](const engine::HttpResult&) { ran.push_back(3); }, {}});
    engine::RunFinishedCallbacks(finished);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].priority, engine::LogPriority::Error);
    EXPECT_EQ(log.Lines()[0].text, "[Http] callback threw: boom");
}

} // namespace
