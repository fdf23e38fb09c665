/*
 * Builds the settings in layers and keeps the set in use. One table ties each setting to its JSON
 * member, its environment variable and its field, and drives the file reader, the environment
 * reader and the log text alike. Load applies the file and then the environment, both through
 * Apply, and derives the check address last, once the backend address is final. Load only returns
 * its result; Current keeps giving the compiled defaults until Install is called.
 */
#include "persistence/AppSettings.h"

#include "base/Debug.h"
#include "base/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace App {

namespace {

// One row of the table. The pointer to member lets the same loops read and write any setting;
// `secret` hides the value in Describe, and `url` makes Apply demand an http or https prefix.
struct Setting {
    const char* member;
    const char* variable;
    std::string AppSettings::*field;
    bool secret;
    bool url;
};

// A new setting needs a row here: without one, neither the file nor the environment can set it,
// and Describe leaves it out.
constexpr Setting kSettings[] = {
    {"backend_url", "VANTARO_BACKEND_URL", &AppSettings::backendUrl, false, true},
    {"backend_app_id", "VANTARO_BACKEND_APP_ID", &AppSettings::backendAppId, false, false},
    {"backend_rest_key", "VANTARO_BACKEND_REST_KEY", &AppSettings::backendRestKey, true, false},
    {"fb_app_id", "VANTARO_FB_APP_ID", &AppSettings::fbAppId, false, false},
    {"privacy_url", "VANTARO_PRIVACY_URL", &AppSettings::privacyUrl, false, true},
    {"debug_access_code", "VANTARO_DEBUG_ACCESS_CODE", &AppSettings::debugAccessCode, true, false},
    {"net_check_url", "VANTARO_NET_CHECK_URL", &AppSettings::netCheckUrl, false, true},
};

// Current returns a reference to this one object, so an Install also changes what earlier
// references show. Nothing here locks it.
AppSettings& Installed()
{
    static AppSettings settings;
    return settings;
}

std::optional<std::string> RealEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

// Sets one setting from `source`, unless the value is unusable (logged).
void Apply(AppSettings& settings, const Setting& setting, std::string value, const std::string& source)
{
    // Only the prefix is tested, in lower case. An empty address fails too, so the value of the
    // earlier layer stays. The log line names the setting but not the refused value.
    if (setting.url && !value.starts_with("http://") && !value.starts_with("https://")) {
        Debug::LogWarning("[AppSettings] [Load] " + source + ": " + setting.member +
                          " is not an http or https address; it is ignored");
        return;
    }
    // The backend paths are appended to it.
    if (setting.field == &AppSettings::backendUrl && !value.ends_with("/"))
        value += "/";
    settings.*setting.field = std::move(value);
}

void ApplyFile(AppSettings& settings, const std::filesystem::path& file)
{
    std::error_code ec;
    // With an error code given, exists does not throw; a path that cannot be examined is treated
    // like a missing file.
    if (!std::filesystem::exists(file, ec))
        return;
    // Measured before reading: a damaged or hostile file of hundreds of
    // megabytes must not be read into memory to be refused.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > AppSettings::MAX_FILE_BYTES) {
        Debug::LogError("[AppSettings] [Load] " + file.string() + " is larger than "
                        + std::to_string(AppSettings::MAX_FILE_BYTES) + " bytes; it is ignored");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A read that comes up short sets the fail bit but not the bad bit, so the text is cut to what
    // arrived and the parser judges it.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        Debug::LogError("[AppSettings] [Load] Cannot read " + file.string());
        return;
    }
    // Tested on the raw text, before a JSON tree is built from it.
    if (!JsonNesting::Within(text)) {
        Debug::LogError("[AppSettings] [Load] " + file.string() + " is nested deeper than "
                        + std::to_string(JsonNesting::MAX_DEPTH) + " levels; it is ignored");
        return;
    }
    // The `false` turns parse exceptions off; bad syntax comes back as a discarded value instead.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError("[AppSettings] [Load] " + file.string() + " is not a JSON object; it is ignored");
        return;
    }
    for (const auto& [member, value] : json.items()) {
        const Setting* setting = nullptr;
        for (const Setting& s : kSettings)
            if (member == s.member)
                setting = &s;
        if (!setting) {
            Debug::LogWarning("[AppSettings] [Load] " + file.filename().string() + ": unknown member '" + member + "'");
            continue;
        }
        // get<std::string> would throw for any other type. Numbers are not converted, so even an
        // all-digit id must be quoted in the file.
        if (!value.is_string()) {
            Debug::LogWarning("[AppSettings] [Load] " + file.filename().string() + ": " + member +
                              " must be a string; it is ignored");
            continue;
        }
        Apply(settings, *setting, value.get<std::string>(), file.filename().string());
    }
}

} // namespace

AppSettings AppSettings::Load(const std::filesystem::path& dataFolder, const Environment& environment)
{
    AppSettings settings;
    settings.netCheckUrl.clear(); // unset: follows the backend, below
    if (!dataFolder.empty())
        ApplyFile(settings, dataFolder / FILE_NAME);
    // An empty function means the real environment. The conditional yields a temporary, whose life
    // the reference extends to the end of Load.
    const Environment& env = environment ? environment : Environment(RealEnvironment);
    for (const Setting& setting : kSettings) {
        std::optional<std::string> value = env(setting.variable);
        // An empty variable counts as unset and cannot clear a setting, whereas an empty string in
        // the file does clear one that is not an address.
        if (value && !value->empty())
            Apply(settings, setting, *std::move(value), setting.variable);
    }
    // Unless named, the check asks the backend in use, not the default one.
    if (settings.netCheckUrl.empty())
        settings.netCheckUrl = settings.backendUrl + HEALTH_PATH;
    Debug::Log("[AppSettings] [Load] " + settings.Describe());
    return settings;
}

const AppSettings& AppSettings::Current()
{
    return Installed();
}

void AppSettings::Install(AppSettings settings)
{
    Installed() = std::move(settings);
}

std::string AppSettings::Describe() const
{
    std::string text;
    for (const Setting& setting : kSettings) {
        if (!text.empty())
            text += ", ";
        text += setting.member;
        text += "=";
        const std::string& value = this->*setting.field;
        // A secret shows only whether it is empty, because Load writes this text to the log.
        if (setting.secret)
            text += value.empty() ? "(empty)" : "(set)";
        else
            text += value;
    }
    return text;
}

} // namespace App
