// The real scenes started in-process on a fake backend: what the start-up
// asks of the backend, the analytics SDK and the reminders and in which
// order; a build older than the published one; an unreachable backend; the
// clock that follows the connectivity check only on the home screen; the
// screen flow's lock, rebuild flag and back permission; and a match skipped
// by the debug switch, counted once; a damaged store told once at home;
// the out-of-date message closed by a tap on its button.
#include "common/LanguageManager.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationEvents.h"
#include "engine/net/Http.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "online/CommManager.h"
#include "online/FBWrapper.h"
#include "online/LocalNotificationWrapper.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/LocalData.h"
#include "persistence/StoreDamageNotice.h"
#include "persistence/UserData.h"
#include "screens/GUIManager.h"
#include "screens/MessageDialogLoader.h"
#include "shell/AppManager.h"
#include "shell/GameScenes.h"
#include "shell/SMManager.h"
#include "support/FakeHttpTransport.h"
#include "support/DialogRecorder.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/RecordingFacebookSdk.h"
#include "support/RecordingNotificationPlugin.h"
#include "tournaments/Match.h"
#include "tournaments/Team.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using App::SMManager;
using SM = App::SMManager::SM;
using testing_support::FakeHttpTransport;

constexpr const char* DATE_AT_PRELOAD = "Tue, 01 Dec 2026 10:00:00 GMT";
constexpr int64_t DATE_AT_HOME_MS = 1798761600000;
constexpr const char* DATE_AT_HOME = "Fri, 01 Jan 2027 00:00:00 GMT";

class GameStartTest : public ::testing::Test {
protected:
    GameStartTest()
    {
        engine::Canvas::SetSize(engine::Canvas::REFERENCE_RESOLUTION);
        engine::Time::SetTimeScale(1.f);
        _previousSdk = App::FBWrapper::SetSdk(fb);
        _previousPlugin = App::LocalNotificationWrapper::SetPlugin(notes);
        _pollHook = game.GetEngine().AddHook(engine::FramePhase::Input, [] { engine::Http::Poll(); });
        http->SetResponder([this](const engine::HttpRequest& r) { return Answer(r); });
    }
    ~GameStartTest() override
    {
        game.GetEngine().GetWorld().Clear();
        game.GetEngine().RemoveHook(_pollHook);
        // Other tests make bare managers that must not load the game's scenes.
        engine::SceneManager::ClearRegistry();
        App::FBWrapper::SetSdk(_previousSdk);
        App::LocalNotificationWrapper::SetPlugin(_previousPlugin);
        engine::Time::SetTimeScale(1.f);
    }

    void Start()
    {
        App::GameScenes::Register();
        engine::SceneManager::LoadSceneNow(App::GameScenes::PRELOAD);
    }
    bool RunUntilWaitingIn(SM state, double seconds = 30.0)
    {
        return game.RunUntil([state] {
            const SMManager* flow = SMManager::Ins();
            return flow && flow->CSM() == state && flow->IsWaitingInState();
        }, seconds);
    }
    [[nodiscard]] int LineOf(std::string_view fragment) const
    {
        const auto& lines = log.Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }

    std::optional<engine::HttpResult> Answer(const engine::HttpRequest& r)
    {
        const bool settings = r.url.find("classes/RemoteSettings/") != std::string::npos;
        const bool user = r.url.find("classes/UserData/") != std::string::npos;
        std::string what = r.method == engine::HttpMethod::Head ? "HEAD"
                           : r.method == engine::HttpMethod::Get ? "GET"
                           : r.method == engine::HttpMethod::Post ? "POST"
                                                                  : "PUT";
        what += settings ? " RemoteSettings" : user ? " UserData" : "";
        journal.push_back(what);
        if (offline)
            return FakeHttpTransport::NoResponse();
        if (r.method == engine::HttpMethod::Head)
            return FakeHttpTransport::Response(200, "", {{"date", checkDate}});
        if (settings)
            return FakeHttpTransport::Response(200, remoteRows.dump());
        if (user && r.method == engine::HttpMethod::Post)
            return FakeHttpTransport::Response(201, R"({"objectId":"obj1","createdAt":"2026-12-01T10:00:00.000Z"})");
        return FakeHttpTransport::Response(200, R"({"results":[]})");
    }

    testing_support::LogCapture log;
    testing_support::DialogRecorder recorder; // outlives the game
    testing_support::HeadlessGame game;
    engine::UiSystem ui{game.GetEngine()};
    testing_support::ScopedFakeHttp http;
    std::shared_ptr<testing_support::RecordingFacebookSdk> fb = std::make_shared<testing_support::RecordingFacebookSdk>();
    std::shared_ptr<testing_support::RecordingNotificationPlugin> notes =
        std::make_shared<testing_support::RecordingNotificationPlugin>();
    std::vector<std::string> journal;
    bool offline = false;
    std::string checkDate = DATE_AT_PRELOAD;
    nlohmann::json remoteRows = {{"results", nlohmann::json::array({{{"Key", "checking_net_gap"}, {"Value", "3600"}}})}};

private:
    std::shared_ptr<App::FacebookSdk> _previousSdk;
    std::shared_ptr<App::NotificationPlugin> _previousPlugin;
    int _pollHook = 0;
};

TEST_F(GameStartTest, FirstStartAsksTheServicesInOrderAndReachesHome)
{
    Start();
    ASSERT_TRUE(RunUntilWaitingIn(SM::Home));
    // The connectivity check starts with the manager; then the settings
    // fetch, and the user record once the backend answered: looked up by
    // the device first, created when there is none.
    EXPECT_EQ(journal, (std::vector<std::string>{"HEAD", "GET RemoteSettings", "GET UserData", "POST UserData"}));
    EXPECT_EQ(App::UserData::ParseUUID().GetString(), "obj1");
    EXPECT_TRUE(App::LocalData::IsAppRemoteSettingsFetched().GetBool());
    EXPECT_TRUE(log.Contains("[IETryGettingMigrationParse] Still using local Parse config"));
    // Analytics are up before the settings fetch starts.
    ASSERT_EQ(fb->events.size(), 1u);
    EXPECT_EQ(fb->events[0].name, "fb_mobile_activate_app");
    const int fbReady = LineOf("[OnInitComplete]");
    const int fetch = LineOf("[IEGetAppRemoteSettings] Start");
    const int sync = LineOf("[IESyncUserData] Start");
    ASSERT_GE(fbReady, 0);
    EXPECT_LT(fbReady, fetch);
    EXPECT_LT(fetch, sync);
    // The launch schedules the two reminders.
    EXPECT_EQ(notes->calls, (std::vector<std::string>{"CancelAll", "Schedule", "Schedule"}));
    EXPECT_FALSE(log.Contains("Cannot connect to Parse"));
    EXPECT_FALSE(game.GetEngine().IsQuitRequested());
}

TEST_F(GameStartTest, UnreachableBackendStillReachesHomeAndKeepsNoRecord)
{
    offline = true;
    Start();
    ASSERT_TRUE(RunUntilWaitingIn(SM::Home));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[IERunSMPreload] Cannot connect to Parse"));
    EXPECT_TRUE(App::UserData::ParseUUID().GetString().empty());
    EXPECT_FALSE(App::LocalData::IsAppRemoteSettingsFetched().GetBool());
    EXPECT_EQ(notes->calls.size(), 3u);
    EXPECT_FALSE(App::GUIManager::Ins()->IsLocked());
}

TEST_F(GameStartTest, AnOlderBuildShowsTheMessageThenQuitsWithoutReachingHome)
{
    remoteRows = {{"results", nlohmann::json::array({{{"Key", "app_version"}, {"Value", "99.0"}}})}};
    Start();
    App::GUIManager* gui = nullptr;
    ASSERT_TRUE(game.RunUntil([&gui] {
        gui = App::GUIManager::Ins();
        return gui && gui->OpenDialogs().size() == 1;
    }));
    ASSERT_FALSE(recorder.Requests().empty());
    EXPECT_EQ(recorder.Requests().back().Dialog, "MsgDialog");
    game.Advance(2.0);
    EXPECT_FALSE(game.GetEngine().IsQuitRequested()); // the player reads it first
    EXPECT_TRUE(gui->IsAnyDialogActive());              // the back key closes it
    ASSERT_TRUE(game.RunUntil([this] { return game.GetEngine().IsQuitRequested(); }, 5.0));
    EXPECT_EQ(SMManager::Ins()->CSM(), SM::Preload);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "POST UserData"), 0);
}

TEST_F(GameStartTest, TheOutOfDateMessageAnswersATapOnItsButtonThoughInputIsLocked)
{
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    remoteRows = {{"results", nlohmann::json::array({{{"Key", "app_version"}, {"Value", "99.0"}}})}};
    Start();
    App::GUIManager* gui = nullptr;
    ASSERT_TRUE(game.RunUntil([&gui] {
        gui = App::GUIManager::Ins();
        return gui && gui->OpenDialogs().size() == 1;
    }));
    game.Advance(1.0);
    EXPECT_TRUE(gui->IsLocked()); // the preload keeps the screens locked meanwhile
    auto* message = dynamic_cast<App::MessageDialogLoader*>(gui->OpenDialogs()[0]);
    ASSERT_TRUE(message && message->GetFrame().closeBtn);
    engine::Canvas* canvas = engine::Canvas::Of(*message->GetFrame().closeBtn->GetGameObject());
    ASSERT_NE(canvas, nullptr);
    canvas->UpdateLayout();
    const engine::UiRect r = canvas->ScreenRect(*message->GetFrame().closeBtn->GetGameObject());
    ui.Events().Tap({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_TRUE(message->IsClosed());
    ASSERT_TRUE(game.RunUntil([this] { return game.GetEngine().IsQuitRequested(); }, 5.0));
    // The store of this platform, when it has one, opens on the way out.
    const std::string store = App::AppManager::GetAppUrl(App::AppManager::GetAppMode());
    EXPECT_EQ(opened, store.empty() ? std::vector<std::string>{} : std::vector<std::string>{store});
    engine::Application::SetUrlOpener(nullptr);
}

TEST_F(GameStartTest, TheClockFollowsTheCheckOnlyOnTheHomeScreen)
{
    Start();
    ASSERT_TRUE(RunUntilWaitingIn(SM::Home));
    App::CommManager* comm = App::CommManager::Ins();
    ASSERT_NE(comm, nullptr);
    EXPECT_EQ(comm->GetServerTimeMs(), 0); // the launch check came during the preload

    checkDate = DATE_AT_HOME;
    engine::ApplicationEvents::Focus().Raise(true); // the launch's own gain
    engine::ApplicationEvents::Focus().Raise(false);
    engine::ApplicationEvents::Focus().Raise(true); // back to the game
    game.RunFrames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "HEAD"), 2);
    EXPECT_NEAR(static_cast<double>(comm->GetUTCTimeMs()), static_cast<double>(DATE_AT_HOME_MS), 1000.0);
}

TEST_F(GameStartTest, TheFlowIsLockedUntilHomeRebuildsOnItsFlagAndResetsTheBackPermission)
{
    Start();
    bool unlockedEarly = false;
    ASSERT_TRUE(game.RunUntil([&unlockedEarly] {
        const SMManager* flow = SMManager::Ins();
        App::GUIManager* gui = App::GUIManager::Ins();
        if (flow && gui && flow->CSM() == SM::Preload && !gui->IsLocked())
            unlockedEarly = true;
        return flow && flow->CSM() == SM::Home && flow->IsWaitingInState();
    }));
    EXPECT_FALSE(unlockedEarly);
    SMManager* flow = SMManager::Ins();
    EXPECT_FALSE(App::GUIManager::Ins()->IsLocked());
    EXPECT_FALSE(flow->CanBackWithoutConfirmation);

    // The flag rebuilds the same state with a new screen.
    engine::Ref<engine::GameObject> first(flow->CurrentScreen());
    ASSERT_TRUE(first);
    flow->CanBackWithoutConfirmation = true;
    flow->ExitSM();
    game.RunFrames(1);
    EXPECT_TRUE(App::GUIManager::Ins()->IsLocked());
    ASSERT_TRUE(RunUntilWaitingIn(SM::Home));
    EXPECT_FALSE(first); // gone, and a new one built
    EXPECT_NE(flow->CurrentScreen(), nullptr);
    EXPECT_EQ(flow->CSM(), SM::Home);
    EXPECT_FALSE(flow->CanBackWithoutConfirmation);

    // Two changes within one frame: only the last one counts.
    flow->ChangeSM(SM::Match);
    flow->ChangeSM(SM::Leagues);
    ASSERT_TRUE(RunUntilWaitingIn(SM::Leagues));
}

TEST_F(GameStartTest, AMatchSkippedByTheDebugSwitchCountsOnceForBothTeams)
{
    Start();
    ASSERT_TRUE(RunUntilWaitingIn(SM::Home));
    App::LocalData::Debug_IsMatchSimulated().SetValue(true);
    App::LocalData::Debug_IsQuickMatchEnable().SetValue(true);
    ASSERT_TRUE(game.RunUntil([] { return SMManager::Ins()->CSM() == SM::Match; }));
    App::LocalData::Debug_IsQuickMatchEnable().SetValue(false);
    std::shared_ptr<App::Match> match = App::AppManager::Ins()->CurMatch;
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(game.RunUntil([] { return SMManager::Ins()->CSM() == SM::GKSchedule; }, 60.0));
    for (const App::TeamPtr& team : {match->TeamA, match->TeamB}) {
        EXPECT_EQ(team->WinCount + team->DrawCount + team->LoseCount, 1) << team->Id;
    }
    EXPECT_EQ(match->TeamA->F, match->GoalA);
    EXPECT_EQ(match->TeamA->A, match->GoalB);
    EXPECT_TRUE(match->IsDone);
}

struct DamageNoteCase {
    const char* note; // as start-up left it in the store
    std::string Language::*text;
};

class StoreDamageNoteTest : public GameStartTest, public ::testing::WithParamInterface<DamageNoteCase> {};

// The note from a start that found the store damaged (this one's, or one
// stopped before its home screen): the first home screen shows the message,
// then the note goes, and coming home again shows nothing more.
TEST_P(StoreDamageNoteTest, TheFirstHomeScreenTellsThePlayerOnce)
{
    ASSERT_TRUE(App::Legacy::ExtendedPrefs::SetString(App::StoreDamageNotice::KEY, GetParam().note));
    Start();
    ASSERT_TRUE(RunUntilWaitingIn(SM::Home));
    const std::string expected = App::LanguageManager::Ins()->CurLanguage().*GetParam().text;
    ASSERT_FALSE(expected.empty());
    App::GUIManager* gui = App::GUIManager::Ins();
    auto shown = [this, &expected] {
        const auto messages = recorder.Messages();
        return std::count(messages.begin(), messages.end(), expected);
    };
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(gui->OpenDialogs().size(), 1u);
    EXPECT_EQ(App::StoreDamageNotice::Pending(), App::StoreDamageNotice::Kind::None);

    SMManager::Ins()->ExitSM(); // home built again
    game.RunFrames(1);
    ASSERT_TRUE(RunUntilWaitingIn(SM::Home));
    EXPECT_EQ(shown(), 1);
}

INSTANTIATE_TEST_SUITE_P(Notes, StoreDamageNoteTest,
                         ::testing::Values(DamageNoteCase{"restored", &Language::MsgDialog_ProgressRestored},
                                           DamageNoteCase{"lost", &Language::MsgDialog_ProgressLost}),
                         [](const auto& test) { return std::string(test.param.note); });

} // namespace
