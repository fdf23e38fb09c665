// The settings of the build: where the backend is and the keys to reach it,
// the Facebook application id, the privacy-policy address, the access code of
// the hidden debug entry and the default connectivity-check address. Compiled
// defaults, overridden by settings.json in the data folder, overridden in turn
// by environment variables. Loaded once at start-up; the REST key and the
// access code are never written to the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace App {

struct AppSettings {
    std::string backendUrl = "http://127.0.0.1:1337/parse/";
    std::string backendAppId = "535094d7183fd3528740629debd49bd2";
    std::string backendRestKey = "fd61752e623c226216d0b6166d12d5fd";
    std::string fbAppId = "208420716253017";
    std::string privacyUrl = "https://vantaro.studio/privacy";
    std::string debugAccessCode = "vwp902731";
    // The backend's own health page unless settings.json or the environment
    // names another: a build reaches no host it was not configured for. A
    // release build names its public check address in settings.json.
    std::string netCheckUrl = "http://127.0.0.1:1337/parse/health";

    static constexpr const char* FILE_NAME = "settings.json";
    // A handful of addresses and keys; a bigger file is refused unread.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;
    // The backend's health page, the check address when none is named.
    static constexpr const char* HEALTH_PATH = "health";

    // Reads an environment variable; the real one unless a test passes its own.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // Defaults, then `dataFolder`/settings.json when there is one, then the
    // environment. A file that cannot be read or a member of the wrong type is
    // logged and skipped; whatever is good in it is kept.
    [[nodiscard]] static AppSettings Load(const std::filesystem::path& dataFolder, const Environment& environment = {});

    // The settings in use (the compiled defaults until Install).
    [[nodiscard]] static const AppSettings& Current();
    static void Install(AppSettings settings);

    // For the log: every setting but the secrets, which show only whether they are set.
    [[nodiscard]] std::string Describe() const;
};

} // namespace App
