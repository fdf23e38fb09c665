// A Facebook SDK fake for tests: records every call and answers logins and
// Graph requests as the test sets it up (logged in or cancelled, which
// permissions, what the Graph reply holds).
#pragma once

#include "online/FacebookSdk.h"

#include <string>
#include <vector>

namespace testing_support {

class RecordingFacebookSdk final : public App::FacebookSdk {
public:
    struct Event {
        std::string name;
        std::optional<float> valueToSum;
        nlohmann::json parameters;
    };

    // Set up by the test.
    bool initializesAtOnce = true; // else MarkInitialized() completes the init
    bool loginSucceeds = false;
    std::string userId = "1234567890";
    std::vector<std::string> grantedPermissions = {"public_profile", "email"};
    GraphResult graphReply;

    // Seen by the test.
    std::vector<std::string> calls;
    std::vector<Event> events;
    std::vector<std::string> requestedPermissions;
    std::vector<std::string> graphQueries;
    InitOptions initOptions;

    void MarkInitialized();

    void Init(InitOptions options) override;
    [[nodiscard]] bool IsInitialized() const override { return _initialized; }
    [[nodiscard]] bool IsLoggedIn() const override { return _loggedIn; }
    void ActivateApp() override { calls.push_back("ActivateApp"); }
    void FetchDeferredAppLinkData(std::function<void(const std::string& url)> done) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const nlohmann::json& parameters) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> done) override;
    [[nodiscard]] std::optional<AccessToken> CurrentAccessToken() const override;
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) override;
    void LogOut() override;

    std::string deferredLinkUrl;

private:
    bool _initialized = false;
    bool _loggedIn = false;
};

} // namespace testing_support
