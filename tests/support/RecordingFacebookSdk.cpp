// Recording Facebook SDK.
#include "support/RecordingFacebookSdk.h"

namespace testing_support {

// The options are kept before MarkInitialized runs because that method takes onInitComplete from
// them. With initializesAtOnce false the callback waits there until the test calls
// MarkInitialized.
void RecordingFacebookSdk::Init(InitOptions options)
{
    calls.push_back("Init");
    initOptions = std::move(options);
    if (initializesAtOnce)
        MarkInitialized();
}

void RecordingFacebookSdk::MarkInitialized()
{
    // Set before the callback, so a callback that asks IsInitialized() gets true.
    _initialized = true;
    if (initOptions.onInitComplete)
        initOptions.onInitComplete();
}

void RecordingFacebookSdk::FetchDeferredAppLinkData(std::function<void(const std::string& url)> done)
{
    calls.push_back("FetchDeferredAppLinkData");
    if (done)
        done(deferredLinkUrl);
}

void RecordingFacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                       const nlohmann::json& parameters)
{
    calls.push_back("LogAppEvent");
    events.push_back({name, valueToSum, parameters});
}

void RecordingFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    std::function<void()> done)
{
    calls.push_back("LogInWithReadPermissions");
    requestedPermissions = permissions;
    // The outcome is settled before `done` runs, so the callback can read CurrentAccessToken() at
    // once. A login that doesn't succeed also ends an earlier one.
    _loggedIn = loginSucceeds;
    if (done)
        done();
}

std::optional<App::FacebookSdk::AccessToken> RecordingFacebookSdk::CurrentAccessToken() const
{
    if (!_loggedIn)
        return std::nullopt;
    // Built afresh on each call, so a test that changes grantedPermissions after the login sees
    // the change in the next token.
    return AccessToken {userId, grantedPermissions};
}

void RecordingFacebookSdk::GraphGet(const std::string& query, std::function<void(const GraphResult&)> done)
{
    calls.push_back("GraphGet");
    graphQueries.push_back(query);
    if (done)
        done(graphReply);
}

void RecordingFacebookSdk::LogOut()
{
    calls.push_back("LogOut");
    _loggedIn = false;
}

} // namespace testing_support
