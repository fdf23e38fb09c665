// The desktop stand-in keeps analytics as JSON lines and never logs in.
#include "online/DesktopFacebookSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Sends start-up, two events and a login through the desktop SDK, writing to a file in a temporary
// folder named after the process id, then parses that file line by line.
TEST(DesktopFacebookSdkTest, AppendsOneJsonLinePerEventAndCancelsLogins)
{
    const auto dir = std::filesystem::temp_directory_path() / ("vantaro_fb_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    App::DesktopFacebookSdk sdk(dir / "data" / "analytics_events.jsonl");

    bool initialised = false;
    App::FacebookSdk::InitOptions options;
    options.onInitComplete = [&] { initialised = true; };
    sdk.Init(options);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(sdk.IsInitialized());

    sdk.ActivateApp();
    sdk.LogAppEvent("NewLeague", std::nullopt, nlohmann::json::object());
    // The byte 0xFF is not valid UTF-8, and nlohmann::json by default throws when it dumps such
    // text. This event must still end up as one line that parses.
    sdk.LogAppEvent("Score", 2.5f, {{"league", "WC \"2020\""}, {"bad", std::string("\xff")}});

    bool loginEnded = false;
    sdk.LogInWithReadPermissions({"public_profile", "email"}, [&] { loginEnded = true; });
    EXPECT_TRUE(loginEnded);
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_FALSE(sdk.CurrentAccessToken().has_value());

    // The SDK object is still alive here, so every event must have reached the file without help
    // from its destructor.
    std::ifstream in(sdk.EventsFile());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // ActivateApp accounts for the first line and the two events for the others; the login that
    // ended without a token adds none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "activate_app");
    EXPECT_EQ(lines[1]["event"], "NewLeague");
    EXPECT_FALSE(lines[1].contains("parameters"));
    EXPECT_EQ(lines[2]["event"], "Score");
    EXPECT_FLOAT_EQ(lines[2]["value"].get<float>(), 2.5f);
    EXPECT_EQ(lines[2]["parameters"]["league"], "WC \"2020\"");
    EXPECT_TRUE(lines[2]["time"].is_number_integer());
    std::filesystem::remove_all(dir);
}

} // namespace
