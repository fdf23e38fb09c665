// Settings of the build: defaults < settings.json < environment, bad input
// skipped with a log line, and secrets kept out of the log.
#include "persistence/AppSettings.h"
#include "persistence/ParseSettings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using App::AppSettings;
using testing_support::LogCapture;
using testing_support::TempFolder;

// Stands in for the process environment, so results don't depend on the machine's variables. The
// function owns its map. A missing name gives nullopt, whereas a name with an empty text is
// returned as such, which lets tests tell the two apart.
AppSettings::Environment Env(std::map<std::string, std::string> values)
{
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    };
}

// The temporary stream is closed at the end of the statement, so the text is completely on disk
// before a following Load() reads it. An existing file is replaced.
void WriteSettings(const TempFolder& folder, const std::string& text)
{
    std::ofstream(folder.Path() / AppSettings::FILE_NAME) << text;
}

TEST(AppSettings, CompiledDefaults)
{
    // The folder stays empty, so neither a file nor a variable can hide a default.
    TempFolder folder;
    const AppSettings settings = AppSettings::Load(folder.Path(), Env({}));
    EXPECT_EQ(settings.backendUrl, "http://127.0.0.1:1337/parse/");
    EXPECT_EQ(settings.debugAccessCode, "vwp902731");
    EXPECT_EQ(settings.backendAppId.size(), 32u);
    EXPECT_EQ(settings.backendRestKey.size(), 32u);
}

TEST(AppSettings, FileOverridesDefaultsAndEnvironmentOverridesTheFile)
{
    TempFolder folder;
    WriteSettings(folder, R"({"backend_url": "https://backend.example/parse/", "fb_app_id": "111",
                             "debug_access_code": "from-file", "privacy_url": "https://file.example/privacy"})");
    const AppSettings settings = AppSettings::Load(
        folder.Path(), Env({{"VANTARO_BACKEND_URL", "http://127.0.0.1:4000/parse"}, {"VANTARO_FB_APP_ID", ""},
                            {"VANTARO_DEBUG_ACCESS_CODE", "from-env"}}));
    EXPECT_EQ(settings.backendUrl, "http://127.0.0.1:4000/parse/"); // the slash the paths need is added
    EXPECT_EQ(settings.fbAppId, "111");                              // an empty variable overrides nothing
    EXPECT_EQ(settings.debugAccessCode, "from-env");
    EXPECT_EQ(settings.privacyUrl, "https://file.example/privacy");
    // Neither source names a check address, so it is derived from the final backend address: the
    // environment's value, with its slash added, plus "health".
    EXPECT_EQ(settings.netCheckUrl, "http://127.0.0.1:4000/parse/health");
}

TEST(AppSettings, NetCheckFollowsTheBackendUnlessNamed)
{
    struct Case {
        const char* file;
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // The check address is worked out after file and environment have been merged. A named one
    // wins even if it comes from the file and the backend from the environment, as in the fifth
    // row.
    const Case cases[] = {
        {"", {}, "http://127.0.0.1:1337/parse/health"},
        {"", {{"VANTARO_BACKEND_URL", "https://api.example/parse/"}}, "https://api.example/parse/health"},
        {"", {{"VANTARO_BACKEND_URL", "https://api.example/parse"}}, "https://api.example/parse/health"},
        {R"({"backend_url": "https://file.example/parse/"})", {}, "https://file.example/parse/health"},
        {R"({"net_check_url": "https://check.example/"})", {{"VANTARO_BACKEND_URL", "https://api.example/parse/"}},
         "https://check.example/"},
        {"", {{"VANTARO_BACKEND_URL", "https://api.example/parse/"}, {"VANTARO_NET_CHECK_URL", "https://c.example/"}},
         "https://c.example/"},
        // A refused check address does not fall back to the default backend's.
        {R"({"net_check_url": "ftp://x/"})", {{"VANTARO_BACKEND_URL", "https://api.example/parse/"}},
         "https://api.example/parse/health"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        // Tests the first character: an empty text means that no settings file is written at all,
        // not that an empty one is.
        if (*c.file)
            WriteSettings(folder, c.file);
        const AppSettings settings = AppSettings::Load(folder.Path(), Env(c.env));
        EXPECT_EQ(settings.netCheckUrl, c.expected);
    }
}

TEST(AppSettings, BadInputIsSkippedWithALogLine)
{
    struct Case {
        std::string file;
        const char* logged;
        // A pointer to member, so that each row can name the setting to inspect; settings.*c.kept
        // reads it below.
        std::string AppSettings::*kept;
        const char* expected;
    };
    const std::string deep = std::string(20000, '[') + std::string(20000, ']'); // within the size limit
    // Good settings padded past the size limit: refused unread, not parsed.
    const std::string big = R"({"fb_app_id": "333")" + std::string(AppSettings::MAX_FILE_BYTES, ' ') + "}";
    // Damage to the file as a whole discards all of it, but a bad member costs only itself: where
    // backend_url is 5, the fb_app_id of 222 beside it is still taken. In the oversized row the
    // default id remains although the JSON is well-formed, which shows that the size alone refused
    // it.
    const Case cases[] = {
        {R"({"fb_app_id": {"a":)" + deep + "}}", "nested deeper than 64 levels; it is ignored", &AppSettings::fbAppId,
         "208420716253017"},
        {big, "bytes; it is ignored", &AppSettings::fbAppId, "208420716253017"},
        {"{not json", "is not a JSON object; it is ignored", &AppSettings::backendUrl, "http://127.0.0.1:1337/parse/"},
        {"[1, 2]", "is not a JSON object; it is ignored", &AppSettings::backendUrl, "http://127.0.0.1:1337/parse/"},
        {R"({"backend_url": 5, "fb_app_id": "222"})", "backend_url must be a string", &AppSettings::fbAppId, "222"},
        {R"({"backend_url": "file:///etc/passwd"})", "backend_url is not an http or https address",
         &AppSettings::backendUrl, "http://127.0.0.1:1337/parse/"},
        {R"({"bakend_url": "http://x/parse/"})", "unknown member 'bakend_url'", &AppSettings::backendUrl,
         "http://127.0.0.1:1337/parse/"},
    };
    for (const Case& c : cases) {
        // Shortened because some of these files are tens of thousands of characters long; shorter
        // texts are shown in full.
        SCOPED_TRACE(c.file.substr(0, 80));
        TempFolder folder;
        WriteSettings(folder, c.file);
        LogCapture log;
        const AppSettings settings = AppSettings::Load(folder.Path(), Env({}));
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_EQ(settings.*c.kept, c.expected);
    }
}

// One secret comes from the file and the other from the environment, so both ways in are covered.
TEST(AppSettings, SecretsNeverReachTheLog)
{
    TempFolder folder;
    WriteSettings(folder, R"({"backend_rest_key": "0123456789abcdef0123456789abcdef"})");
    LogCapture log;
    const AppSettings settings =
        AppSettings::Load(folder.Path(), Env({{"VANTARO_DEBUG_ACCESS_CODE", "secret-code-42"}}));
    EXPECT_EQ(settings.backendRestKey, "0123456789abcdef0123456789abcdef");
    // Proves that Load() did write to the captured log; without this, the two absence checks after
    // it would also pass on an empty log.
    EXPECT_TRUE(log.Contains("[AppSettings] [Load]"));
    EXPECT_FALSE(log.Contains("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(log.Contains("secret-code-42"));
    EXPECT_EQ(settings.Describe().find("secret-code-42"), std::string::npos);
    // The description tells that a key is present without showing its value.
    EXPECT_NE(settings.Describe().find("backend_rest_key=(set)"), std::string::npos);
}

TEST(AppSettings, ParseSettingsReadTheInstalledSettings)
{
    // The installed settings are shared by the whole process, so they are saved here and put back
    // at the end for the tests that run later.
    const AppSettings saved = AppSettings::Current();
    AppSettings settings;
    settings.backendUrl = "http://127.0.0.1:9/parse/";
    settings.backendAppId = "id";
    settings.backendRestKey = "key";
    AppSettings::Install(settings);
    // The values must match what was installed just before, so ParseSettings can't hold on to
    // values from an earlier installation.
    EXPECT_EQ(App::ParseSettings::URL_SINGLE(), "http://127.0.0.1:9/parse/");
    EXPECT_EQ(App::ParseSettings::ID_SINGLE(), "id");
    EXPECT_EQ(App::ParseSettings::REST_API_KEY_SINGLE(), "key");
    AppSettings::Install(saved);
}

} // namespace
