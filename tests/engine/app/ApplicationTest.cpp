/*
 * Checks how the application passes addresses to the platform's opener and asks the platform for
 * the user's languages. Both go through callbacks set on the class itself, so they outlast a test
 * unless it clears them. Each test installs its own callback, looks at results and log lines, and
 * ends by setting null and checking the answer without a callback.
 */
#include "engine/app/Application.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ApplicationTest, OnlyWebAddressesReachTheOpener)
{
    testing_support::LogCapture logs;
    std::vector<std::string> opened;
    // Records what gets through and reports success, so a false result from OpenURL in the table
    // comes from the address check and not from the opener.
    engine::Application::SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    // The scheme may be in upper case, but a host must follow it, and a space or line break
    // refuses the whole address.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://store.example.com/app?id=1", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.opens);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/app?id=1", "HTTP://example.com"}));
    EXPECT_TRUE(logs.Contains("Refused an address"));
    // The opener refers to a local list, so it must be removed before the test returns.
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_FALSE(engine::Application::OpenURL("https://example.com"));
}

TEST(ApplicationTest, TheLocaleSourceTellsTheUsersLanguagesAndNoneWithoutOne)
{
    testing_support::LogCapture logs;
    // No source is set yet, so the list is empty; this relies on other tests clearing theirs.
    EXPECT_TRUE(engine::Application::PreferredLocales().empty());
    engine::Application::SetLocaleSource([] { return std::vector<std::string>{"pt_BR", "en"}; });
    EXPECT_EQ(engine::Application::PreferredLocales(), (std::vector<std::string>{"pt_BR", "en"}));
    // A source that fails is a system that tells nothing, not a crash.
    engine::Application::SetLocaleSource([]() -> std::vector<std::string> { throw std::runtime_error("no bus"); });
    EXPECT_TRUE(engine::Application::PreferredLocales().empty());
    EXPECT_TRUE(logs.Contains("no bus"));
    engine::Application::SetLocaleSource(nullptr);
    EXPECT_TRUE(engine::Application::PreferredLocales().empty());
}

} // namespace
