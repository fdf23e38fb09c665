// The transport Http makes when none was set: the platform's, once the
// platform has started; before that every request fails, logged, instead of
// going nowhere.
#include "engine/net/Http.h"
#include "engine/platform/CurlHttpTransport.h"
#include "engine/platform/PlatformStartup.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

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

} // namespace
