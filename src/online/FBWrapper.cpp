// Facebook SDK calls of the game.
#include "online/FBWrapper.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "online/DesktopFacebookSdk.h"
#include "online/FieldJson.h"
#include "persistence/AppSettings.h"
#include "persistence/RemoteSettings.h"

namespace App {

namespace {

// The one slot that Sdk() and SetSdk() share. It is empty until the first use or installation.
std::shared_ptr<FacebookSdk>& CurrentSdk()
{
    static std::shared_ptr<FacebookSdk> sdk;
    return sdk;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Calls reach the SDK only through a live, enabled wrapper.
bool IsActive()
{
    FBWrapper* wrapper = FBWrapper::Ins();
    // Awake destroys a disabled wrapper, so an instance that is still reachable but on its way out
    // must count as absent.
    return wrapper && !wrapper->IsDestroying();
}

} // namespace

// Creates the desktop SDK on first use, and again after SetSdk was given null. The reference does
// not own anything: it is valid only while the slot or another holder keeps that SDK alive.
FacebookSdk& FBWrapper::Sdk()
{
    auto& sdk = CurrentSdk();
    if (!sdk)
    {
        // Beside the preference store; nowhere when the store lives in memory.
        const auto folder = engine::PlayerPrefs::Folder();
        sdk = std::make_shared<DesktopFacebookSdk>(folder.empty() ? std::filesystem::path()
                                                                  : folder / "analytics_events.jsonl");
    }
    return *sdk;
}

// Hands the old SDK back, so the caller can reinstall it later and decides how long it lives.
std::shared_ptr<FacebookSdk> FBWrapper::SetSdk(std::shared_ptr<FacebookSdk> sdk)
{
    auto previous = std::move(CurrentSdk());
    CurrentSdk() = std::move(sdk);
    return previous;
}

bool FBWrapper::IsEnabled()
{
    return RemoteSettings::IsFBEnabled().GetBool();
}

void FBWrapper::Awake()
{
    if (!IsEnabled()) {
        Debug::Log("[Awake] Facebook is disabled by the remote settings", this);
        engine::Destroy(this);
    }
}

// Awake may already have marked the wrapper for destruction, in which case no coroutine is
// started.
void FBWrapper::Init()
{
    if (IsDestroying())
        return;
    StartCoroutine(IEInit());
}

engine::Task FBWrapper::IEInit()
{
    // The SDK may keep these callbacks longer than the wrapper lives, so they hold a Ref and test
    // it before each call instead of capturing this.
    engine::Ref<FBWrapper> self(this);
    FacebookSdk::InitOptions options;
    options.appId = GetAppId();
    options.locale = "en_US";
    options.onHideGame = [self](bool isGameShown) {
        if (self)
            self->OnHideUnity(isGameShown);
    };
    options.onInitComplete = [self] {
        if (self)
            self->OnInitComplete();
    };
    // DesktopFacebookSdk runs onInitComplete inside this call, so OnInitComplete has finished
    // before the wait below begins and that wait is already satisfied. An SDK that answers later
    // keeps the coroutine waiting.
    Sdk().Init(std::move(options));
    engine::WaitUntil initialised {[] { return Sdk().IsInitialized(); }};
    co_await initialised;
}

std::string FBWrapper::GetAppId()
{
    return AppSettings::Current().fbAppId;
}

bool FBWrapper::IsLoggedIn()
{
    return IsActive() && Sdk().IsLoggedIn();
}

void FBWrapper::OnInitComplete()
{
    FacebookSdk& sdk = Sdk();
    // Completion alone does not prove success: if the SDK still says it is not initialised, no
    // activation or event is sent.
    if (!sdk.IsInitialized())
        return;
    Debug::LogSuccess(std::string("[OnInitComplete] IsLoggedIn='") + TrueFalse(sdk.IsLoggedIn()) + "' IsInitialized='"
                          + TrueFalse(sdk.IsInitialized()) + "'",
                      this);
    sdk.ActivateApp();
    engine::Ref<FBWrapper> self(this);
    sdk.FetchDeferredAppLinkData([self](const std::string& url) {
        if (self)
            self->DeepLinkCallback(url);
    });
    sdk.LogAppEvent("fb_mobile_activate_app", std::nullopt, nlohmann::json::object());
}

void FBWrapper::OnHideUnity(bool isGameShown)
{
    Debug::Log(std::string("[OnHideUnity] isGameShown=") + TrueFalse(isGameShown), this);
}

void FBWrapper::DeepLinkCallback(const std::string& url)
{
    if (!url.empty())
        Debug::Log("[DeepLinkCallback] " + url, this);
}

void FBWrapper::Log(const std::string& name)
{
    Log(name, nlohmann::json::object());
}

// An inactive wrapper drops the event silently. An SDK that is not initialised is logged as an
// error, and the event is not queued for later.
void FBWrapper::Log(const std::string& name, const nlohmann::json& dict)
{
    if (!IsActive())
        return;
    // The exception for an uninitialised SDK is thrown into the catch just below, so it shares one
    // log line with errors thrown by the SDK, and neither reaches the caller.
    try {
        if (!Sdk().IsInitialized())
            throw std::runtime_error("the SDK is not initialised");
        Sdk().LogAppEvent(name, std::nullopt, dict);
    } catch (const std::exception& ex) {
        Debug::LogError("[Log] name=" + name + " ex=" + ex.what(), LogContext::Of<FBWrapper>());
    }
}

// Goes through two waits, first for the login and then for the Graph request, and reports through
// the callback at the end. The map stays empty when the wrapper is being destroyed, the login is
// cancelled or the request fails.
engine::Task FBWrapper::IELogIn(std::function<void(LoginResult)> callback)
{
    LoginResult result;
    if (IsDestroying()) {
        if (callback)
            callback(result);
        co_return;
    }
    FacebookSdk& sdk = Sdk();
    // Shared with the SDK's callback, so the flag still exists if the answer comes after this
    // coroutine is gone.
    auto loginDone = std::make_shared<bool>(false);
    sdk.LogInWithReadPermissions({"public_profile", "email"}, [loginDone] { *loginDone = true; });
    // Named awaitables: GCC 12 mishandles a temporary one that is ready at once.
    engine::WaitUntil loggedIn {[loginDone] { return *loginDone; }};
    co_await loggedIn;

    const auto token = sdk.CurrentAccessToken();
    // Both are tested because the token is dereferenced below.
    if (!sdk.IsLoggedIn() || !token) {
        Debug::LogError("[IELogIn] User cancelled login", this);
    } else {
        Debug::Log("[IELogIn] aToken.UserId=" + token->userId, this);
        for (const auto& permission : token->permissions)
            Debug::Log("[IELogIn] " + permission, this);
        // The optional separates no answer yet from an answer that carries an error; a plain
        // GraphResult would look like a success from the start.
        auto reply = std::make_shared<std::optional<FacebookSdk::GraphResult>>();
        sdk.GraphGet("/me?fields=id,name,email", [reply](const FacebookSdk::GraphResult& r) { *reply = r; });
        engine::WaitUntil replied {[reply] { return reply->has_value(); }};
        co_await replied;
        const auto& graph = **reply;
        if (graph.error.empty() && graph.data.is_object()) {
            // The reply may also hold the name, but only these two members are copied.
            for (const char* member : {"id", "email"}) {
                const auto found = graph.data.find(member);
                if (found == graph.data.end())
                    continue;
                // The try sits inside the loop so that an unusable id does not cost the e-mail. A
                // numeric id of 42 becomes "42", and a null is left out.
                try {
                    if (const auto text = FieldJson::TextOf(*found))
                        result[member] = *text;
                } catch (const std::exception&) {
                    // An object where a text belongs: left out like a missing member.
                }
            }
        } else {
            Debug::LogError("[IELogIn] Could not get user data", this);
        }
    }
    if (callback)
        callback(result);
}

void FBWrapper::LogOut()
{
    if (IsActive())
        Sdk().LogOut();
}

} // namespace App
