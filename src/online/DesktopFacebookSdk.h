// The Facebook SDK stand-in of desktop builds: there is no Facebook app on a
// desktop, so analytics events are appended as JSON lines to a file in the
// data folder (one object per line: time, event, value, parameters) and a
// login always ends as cancelled.
#pragma once

#include "online/FacebookSdk.h"

#include <filesystem>

namespace App {

class DesktopFacebookSdk final : public FacebookSdk {
public:
    // An empty path keeps nothing.
    explicit DesktopFacebookSdk(std::filesystem::path eventsFile);

    void Init(InitOptions options) override;
    [[nodiscard]] bool IsInitialized() const override { return _initialized; }
    [[nodiscard]] bool IsLoggedIn() const override { return false; }
    void ActivateApp() override;
    void FetchDeferredAppLinkData(std::function<void(const std::string& url)> done) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const nlohmann::json& parameters) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> done) override;
    [[nodiscard]] std::optional<AccessToken> CurrentAccessToken() const override { return std::nullopt; }
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) override;
    void LogOut() override {}

    [[nodiscard]] const std::filesystem::path& EventsFile() const noexcept { return _eventsFile; }

private:
    void Append(nlohmann::json line);

    std::filesystem::path _eventsFile;
    bool _initialized = false;
};

} // namespace App
