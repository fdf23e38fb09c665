// What the game asks of the Facebook SDK, as a small interface of ours, so
// FBWrapper runs the same on a phone (the real SDK), on the desktop
// (DesktopFacebookSdk) and in tests (a recording fake). Callbacks arrive on
// the main thread.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace App {

class FacebookSdk {
public:
    struct InitOptions {
        std::string appId;
        std::string clientToken;
        bool cookie = true;
        bool logging = true;
        bool status = true;
        bool xfbml = false;
        bool frictionlessRequests = true;
        std::string authResponse;
        std::string locale = "en_US";
        // The SDK's own screens cover (false) or uncover (true) the game.
        std::function<void(bool isGameShown)> onHideGame;
        std::function<void()> onInitComplete;
    };
    struct AccessToken {
        std::string userId;
        std::vector<std::string> permissions;
    };
    struct GraphResult {
        std::string error; // empty on success
        nlohmann::json data = nlohmann::json::object();
    };

    virtual ~FacebookSdk() = default;

    virtual void Init(InitOptions options) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    virtual void ActivateApp() = 0;
    // Calls back with the deferred app link's URL (empty when there is none).
    virtual void FetchDeferredAppLinkData(std::function<void(const std::string& url)> done) = 0;
    // `parameters` is a JSON object (or null for none).
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const nlohmann::json& parameters) = 0;
    // Calls back when the login ended; IsLoggedIn() then tells how.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void()> done) = 0;
    [[nodiscard]] virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    virtual void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) = 0;
    virtual void LogOut() = 0;
};

} // namespace App
