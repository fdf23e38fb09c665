// The Facebook wrapper over a recording SDK: start-up calls, events, the
// login, and silence when the remote switch is off.
#include "online/FBWrapper.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "online/FieldJson.h"
#include "persistence/RemoteSettings.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/RecordingFacebookSdk.h"

#include <gtest/gtest.h>

namespace {

using App::FBWrapper;
using App::FieldJson;
using testing_support::HeadlessGame;
using testing_support::LogCapture;
using testing_support::RecordingFacebookSdk;

// Runs FBWrapper in a headless game against an SDK that records each call it gets. The SDK is
// static state of the wrapper, so SetUp swaps the recorder in and TearDown puts the former one
// back. Tests create the component, call Init, step frames and then read the recorded calls,
// events and log lines.
class FBWrapperTest : public ::testing::Test {
protected:
    void SetUp() override { _previous = FBWrapper::SetSdk(_sdk); }
    void TearDown() override { FBWrapper::SetSdk(_previous); }

    FBWrapper* Create()
    {
        return engine::GameObject::Create("FBWrapper")->AddComponent<FBWrapper>();
    }

    // Turns the login coroutine into a blocking call by stepping frames until the callback has
    // stored a result. If none comes in time the test is marked as failed, but an empty result is
    // still returned so that the caller can go on.
    FBWrapper::LoginResult LogIn(FBWrapper& wrapper)
    {
        std::optional<FBWrapper::LoginResult> result;
        wrapper.StartCoroutine(wrapper.IELogIn([&](FBWrapper::LoginResult r) { result = std::move(r); }));
        _game.RunUntil([&] { return result.has_value(); }, 5.0);
        EXPECT_TRUE(result.has_value());
        return result.value_or(FBWrapper::LoginResult {});
    }

    HeadlessGame _game;
    std::shared_ptr<RecordingFacebookSdk> _sdk = std::make_shared<RecordingFacebookSdk>();
    std::shared_ptr<App::FacebookSdk> _previous;
};

TEST_F(FBWrapperTest, InitActivatesTheAppAndReportsIt)
{
    LogCapture log;
    // Holds the SDK in its waiting state until MarkInitialized, so the calls before and after that
    // moment can be told apart.
    _sdk->initializesAtOnce = false;
    _sdk->deferredLinkUrl = "vantaro://league/7";
    FBWrapper* wrapper = Create();
    wrapper->Init();
    _game.RunFrames(3);
    EXPECT_EQ(_sdk->calls, (std::vector<std::string> {"Init"})); // waiting for the SDK
    EXPECT_EQ(_sdk->initOptions.locale, "en_US");
    EXPECT_EQ(_sdk->initOptions.appId, FBWrapper::GetAppId());

    _sdk->MarkInitialized();
    _game.RunFrames(2);
    // Comparing whole vectors fixes the order too: the app is activated before the deferred link
    // is fetched and the first event goes out.
    EXPECT_EQ(_sdk->calls, (std::vector<std::string> {"Init", "ActivateApp", "FetchDeferredAppLinkData", "LogAppEvent"}));
    ASSERT_EQ(_sdk->events.size(), 1u);
    EXPECT_EQ(_sdk->events[0].name, "fb_mobile_activate_app");
    EXPECT_TRUE(log.Contains(engine::LogPriority::Success, "[OnInitComplete] IsLoggedIn='False' IsInitialized='True'"));
    EXPECT_TRUE(log.Contains("[DeepLinkCallback] vantaro://league/7"));

    FBWrapper::Log("NewLeague");
    FBWrapper::Log("Score", {{"goals", 3}});
    // Event 0 is the activation event from start-up, so the two logged here sit at 1 and 2.
    ASSERT_EQ(_sdk->events.size(), 3u);
    EXPECT_EQ(_sdk->events[1].name, "NewLeague");
    EXPECT_EQ(_sdk->events[2].parameters["goals"], 3);
}

TEST_F(FBWrapperTest, EventsBeforeTheSdkIsReadyAreLoggedNotSent)
{
    LogCapture log;
    _sdk->initializesAtOnce = false;
    Create();
    FBWrapper::Log("NewLeague");
    EXPECT_TRUE(_sdk->events.empty());
    // Init was not called and the SDK is not ready, so the error line is the only trace the event
    // leaves.
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[Log] name=NewLeague ex="));
}

TEST_F(FBWrapperTest, DisabledByTheRemoteSwitchNoSdkCallIsMade)
{
    App::RemoteSettings::IsFBEnabled().SetValue(false);
    FBWrapper* wrapper = Create();
    wrapper->Init();
    FBWrapper::Log("NewLeague");
    _game.RunFrames(2);
    EXPECT_EQ(FBWrapper::Ins(), nullptr);
    // The event is logged once right after Init and once more when no instance is left; neither
    // call may crash or reach the SDK.
    FBWrapper::Log("NewLeague");
    EXPECT_FALSE(FBWrapper::IsLoggedIn());
    EXPECT_TRUE(_sdk->calls.empty());
}

TEST_F(FBWrapperTest, LoginResultHoldsWhatTheUserGranted)
{
    FBWrapper* wrapper = Create();
    wrapper->Init();
    _game.RunFrames(1);

    struct Case {
        const char* name;
        bool loginSucceeds;
        std::string graphError;
        nlohmann::json graphData;
        FBWrapper::LoginResult expected;
        const char* logged;
    };
    // The id in the result comes from the graph reply (42), not from the access token, whose user
    // id is 1234567890. The name is asked for but not kept, and a missing e-mail simply leaves
    // that entry out.
    const Case cases[] = {
        {"cancelled", false, "", {}, {}, "[IELogIn] User cancelled login"},
        {"full", true, "", {{"id", "42"}, {"name", "Ann"}, {"email", "ann@example.org"}},
         {{"id", "42"}, {"email", "ann@example.org"}}, "[IELogIn] aToken.UserId=1234567890"},
        {"e-mail declined", true, "", {{"id", "42"}, {"name", "Ann"}}, {{"id", "42"}}, "[IELogIn] public_profile"},
        {"graph failed", true, "network", {}, {}, "[IELogIn] Could not get user data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _sdk->loginSucceeds = c.loginSucceeds;
        // Braces left empty in the table give a null JSON value; it is turned into an empty object
        // so that the reply has the shape of an object without fields.
        _sdk->graphReply = {c.graphError, c.graphData.is_null() ? nlohmann::json::object() : c.graphData};
        LogCapture log;
        EXPECT_EQ(LogIn(*wrapper), c.expected);
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        // The cancelled case comes first and sends no query that could be checked, and back() on
        // an empty vector is undefined.
        if (c.loginSucceeds) {
            EXPECT_EQ(_sdk->graphQueries.back(), "/me?fields=id,name,email");
        }
        // Logging out makes each case start without the previous login.
        wrapper->LogOut();
    }
    EXPECT_EQ(_sdk->requestedPermissions, (std::vector<std::string> {"public_profile", "email"}));
}

} // namespace
