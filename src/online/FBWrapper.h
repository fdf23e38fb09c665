// The game's face of the Facebook SDK: initialisation at start-up, app
// activation and named analytics events, and a login that fetches the
// player's id and e-mail. A persistent singleton; when the remote setting
// "is_fb_enabled" is off it removes itself and every call does nothing. The
// SDK behind it is swappable (desktop stand-in by default, fakes in tests).
#pragma once

#include "base/Singleton.h"
#include "engine/core/Connection.h"
#include "engine/tasks/Task.h"
#include "online/FacebookSdk.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace App {

class FBWrapper : public Legacy::Singleton<FBWrapper> {
public:
    using LoginResult = std::map<std::string, std::string>;

    [[nodiscard]] static bool IsEnabled();
    void Init();
    engine::Task IEInit();
    [[nodiscard]] static std::string GetAppId();
    [[nodiscard]] static bool IsLoggedIn();
    static void Log(const std::string& name);
    static void Log(const std::string& name, const nlohmann::json& dict);
    // Finishes with "id" and "email" when the login and the Graph request
    // worked; empty or partial otherwise. The callback always runs.
    engine::Task IELogIn(std::function<void(LoginResult)> callback);
    void LogOut();

    // The SDK in use; the desktop stand-in writing to the data folder unless
    // one was installed.
    [[nodiscard]] static FacebookSdk& Sdk();
    static std::shared_ptr<FacebookSdk> SetSdk(std::shared_ptr<FacebookSdk> sdk);

protected:
    void Awake() override;

private:
    void OnInitComplete();
    void OnHideUnity(bool isGameShown);
    void DeepLinkCallback(const std::string& url);
};

} // namespace App
