// Every label of every screen and dialog reads: the real scenes are played
// from the home screen through a cup (its groups, a match, the knock-out
// rounds) and a league, each dialog is opened on the way, and at every stop each shown text must stand out from what lies
// behind it by WCAG's 4.5:1. Behind the UI lies the stadium, by day or by
// night: a label on the bare 3D view must read over the brightest and the
// darkest of its sky.
#include "base/AppActions.h"
#include "common/ColorPool.h"
#include "common/UiColor.h"
#include "engine/app/Application.h"
#include "engine/net/Http.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContrastAudit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "online/FBWrapper.h"
#include "online/LocalNotificationWrapper.h"
#include "persistence/LocalData.h"
#include "screens/ConfirmExitLeagueDialogLoader.h"
#include "screens/DialogLoader.h"
#include "screens/GUIManager.h"
#include "shell/AppManager.h"
#include "shell/GameScenes.h"
#include "shell/SMManager.h"
#include "shell/automation/GameAutomation.h"
#include "support/DialogRecorder.h"
#include "support/FakeHttpTransport.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/RecordingFacebookSdk.h"
#include "support/RecordingNotificationPlugin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

using App::SMManager;
using SM = App::SMManager::SM;
using testing_support::FakeHttpTransport;

constexpr double LEAST_CONTRAST = 4.5;

// Plays the game without a window or a server: Facebook, notifications, HTTP and the URL opener
// are replaced, and the helpers find real objects and tap at their place on the canvas. Helpers
// that use ASSERT macros return void, because such a macro leaves its function with a bare return.
// WaitIn gives back a bool instead, for the caller to assert.
class ScreenContrastTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so it can hook into the engine of `game`
    // and configure `http`. The SDK and plugin that were set before are kept for the destructor to
    // put back, since they are shared beyond this fixture.
    ScreenContrastTest()
    {
        engine::Canvas::SetSize(engine::Canvas::REFERENCE_RESOLUTION);
        engine::Time::SetTimeScale(1.f);
        _previousSdk = App::FBWrapper::SetSdk(std::make_shared<testing_support::RecordingFacebookSdk>());
        _previousPlugin = App::LocalNotificationWrapper::SetPlugin(std::make_shared<testing_support::RecordingNotificationPlugin>());
        _pollHook = game.GetEngine().AddHook(engine::FramePhase::Input, [] { engine::Http::Poll(); });
        // Requests get the same NoResponse result, so what the screens show does not hang on a
        // server.
        http->SetResponder([](const engine::HttpRequest&) { return FakeHttpTransport::NoResponse(); });
        engine::Application::SetUrlOpener([](std::string_view) { return true; });
    }
    ~ScreenContrastTest() override
    {
        game.GetEngine().GetWorld().Clear();
        game.GetEngine().RemoveHook(_pollHook);
        engine::SceneManager::ClearRegistry();
        engine::Application::SetUrlOpener(nullptr);
        App::FBWrapper::SetSdk(_previousSdk);
        App::LocalNotificationWrapper::SetPlugin(_previousPlugin);
        engine::Time::SetTimeScale(1.f);
    }

    // The scenes must be registered before PRELOAD is loaded by its name. From there the game
    // finds its own way to Home, and the wait ends when it has arrived.
    void Start()
    {
        App::GameScenes::Register();
        engine::SceneManager::LoadSceneNow(App::GameScenes::PRELOAD);
        ASSERT_TRUE(WaitIn(SM::Home));
    }
    // Being in the state is not enough: the flow must also report that it is waiting there. The
    // null check lets the wait begin before an SMManager exists. On a timeout the result is false,
    // but the settling time still passes.
    bool WaitIn(SM state, double seconds = 60.0)
    {
        const bool reached = game.RunUntil([state] {
            const SMManager* flow = SMManager::Ins();
            return flow && flow->CSM() == state && flow->IsWaitingInState();
        }, seconds);
        Settle();
        return reached;
    }
    // Slides, fades and pop-ins are over.
    void Settle() { game.Advance(1.5); }

    // The tap is sent as a position, not to the object itself, so it goes through the event system
    // like a finger. The layout is updated before the rectangle is read, or the tap could go to an
    // old place. A rectangle at x 100 with width 400 is tapped at x 300. Two frames then run so
    // the game can react.
    void Tap(const engine::GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        engine::Canvas* canvas = engine::Canvas::Of(*object);
        ASSERT_NE(canvas, nullptr);
        canvas->UpdateLayout();
        const engine::UiRect r = canvas->ScreenRect(*object);
        ui.Events().Tap({r.x + r.width / 2, r.y + r.height / 2});
        game.RunFrames(2);
    }
    void TapPath(const std::string& path) { Tap(App::GameAutomation::FindByPath(path)); }
    // The first shown button under `path`.
    void TapFirstButtonUnder(const std::string& path)
    {
        // Hidden and disabled buttons are passed over, and the search ends with the first tap,
        // because that tap may change the very list being walked.
        engine::GameObject* root = App::GameAutomation::FindByPath(path);
        ASSERT_NE(root, nullptr) << path;
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
            if (b->GetGameObject()->IsActiveInHierarchy() && b->IsInteractable()) {
                Tap(b->GetGameObject());
                return;
            }
        FAIL() << "no button under " << path;
    }
    // Answers the top dialog with its first shown button whose name says yes, or its first button.
    void AnswerDialog()
    {
        const auto dialogs = App::GUIManager::Ins()->OpenDialogs();
        ASSERT_FALSE(dialogs.empty());
        engine::Button* pick = nullptr;
        for (engine::Button* b : dialogs.back()->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
            if (!b->GetGameObject()->IsActiveInHierarchy())
                continue;
            const std::string& name = b->GetGameObject()->Name();
            // The first shown button is the fallback, and a later shown one replaces it if its
            // name contains "Yes" or "Ok". With NoBtn before YesBtn, pick goes from NoBtn to
            // YesBtn. If several names match, the last one stands.
            if (!pick || name.find("Yes") != std::string::npos || name.find("Ok") != std::string::npos)
                pick = b;
        }
        ASSERT_NE(pick, nullptr);
        Tap(pick->GetGameObject());
        Settle();
    }

    // Audits what is on the screen now, over the day and the night sky.
    void Check(const std::string& where)
    {
        ++_stops;
        const App::ColorPool& pool = App::ColorPool::Ins();
        const engine::Color day{0.62f, 0.79f, 0.96f, 1.f}; // the sky near the horizon, the brightest of the view
        // The screen is audited twice, since a label with no panel behind it is judged against the
        // backdrop passed in. Dark text may read by day and fail by night, and light text the
        // other way round.
        for (const engine::Color& backdrop : {day, App::ToUiColor(pool.Sky_Night)}) {
            for (const engine::TextContrast& t : engine::AuditTextContrast(backdrop)) {
                // Noted before the ratio is judged, so passing labels count towards the total
                // checked at the end of the walk.
                _seenTexts.insert(t.path);
                if (t.ratio >= LEAST_CONTRAST)
                    continue;
                std::ostringstream line;
                line << where << ": " << t.path << " \"" << t.visible << "\" " << t.ratio << ":1 (text "
                     << t.color.r << "," << t.color.g << "," << t.color.b << " on " << t.ground.r << ","
                     << t.ground.g << "," << t.ground.b << ")";
                // The key is the stop plus the path, so a label that fails over both skies is
                // reported once, with its daytime figures. ADD_FAILURE does not end the test, so
                // one run lists the failing labels of the whole walk.
                if (_reported.insert(where + t.path).second)
                    ADD_FAILURE() << line.str();
            }
        }
    }
    // Leaves no dialog behind: the holder is emptied after the audit and the screen settles again,
    // so the next stop is not judged through a leftover. A dialog that fails to open is reported
    // without ending the walk.
    void OpenAndCheck(const std::string& where, const std::function<void()>& open)
    {
        open();
        Settle();
        EXPECT_FALSE(App::GUIManager::Ins()->OpenDialogs().empty()) << where;
        Check(where);
        App::GUIManager::Ins()->CleanDialogsHolder();
        Settle();
    }

    testing_support::LogCapture log;
    testing_support::DialogRecorder recorder;
    testing_support::HeadlessGame game;
    // Takes the engine of `game`, so it must stay declared after it: members are built in the
    // order of declaration and destroyed in reverse.
    engine::UiSystem ui{game.GetEngine()};
    testing_support::ScopedFakeHttp http;
    int _stops = 0;
    std::set<std::string> _seenTexts;
    std::set<std::string> _reported;

private:
    std::shared_ptr<App::FacebookSdk> _previousSdk;
    std::shared_ptr<App::NotificationPlugin> _previousPlugin;
    int _pollHook = 0;
};

TEST_F(ScreenContrastTest, EveryLabelOfEveryScreenAndDialogReads)
{
    Start();
    App::GUIManager* gui = App::GUIManager::Ins();
    Check("home");
    OpenAndCheck("settings", [&] { Tap(gui->GetRefs().settingsBtn->GetGameObject()); });
    OpenAndCheck("in-game settings", [&] { gui->LoadSettingsDialog(true); });
    OpenAndCheck("debug", [&] { gui->ToggleDebugDialog(); });
    OpenAndCheck("message", [&] { gui->LoadMsgDialog("The cup group stage is over."); });
    OpenAndCheck("confirm", [&] { gui->LoadConfirmDialog("Do you really want to leave the match?"); });
    OpenAndCheck("end of league", [&] { gui->LoadEndLeagueDialog(1000, 2); });
    OpenAndCheck("loading", [&] { gui->LoadLoadingDialog(); });
    // Back on the home screen opens a question instead of leaving at once.
    OpenAndCheck("quit question", [&] { Tap(gui->BackBtn->GetGameObject()); });

    // A cup: the list, the teams, the schedule, a match and its end.
    TapPath("Screens/SMManager/HomeSM/Mid/PlayGK");
    ASSERT_TRUE(WaitIn(SM::Leagues));
    Check("cup list");
    TapFirstButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content");
    ASSERT_TRUE(WaitIn(SM::Teams));
    Check("team list");
    TapFirstButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content");
    Settle();
    // This dialog does not have to appear, so its audit is an extra stop that the count at the end
    // must not rely on.
    if (!gui->OpenDialogs().empty()) {
        Check("team question");
        AnswerDialog();
    }
    ASSERT_TRUE(WaitIn(SM::GKSchedule));
    Check("cup schedule");
    OpenAndCheck("leave the cup", [&] {
        gui->LoadConfirmExitLeagueDialog(App::ConfirmExitLeagueDialogLoader::InitMode::SaveQuit, "Leave the cup?");
    });
    Tap(gui->NextBtn->GetGameObject());
    // Waits for the state alone, without WaitIn's demand that the flow be waiting in it. Four more
    // seconds then pass, so the audit sees a match under way.
    ASSERT_TRUE(game.RunUntil([] { return SMManager::Ins()->CSM() == SM::Match; }, 30.0));
    game.Advance(4.0);
    Check("match");
    OpenAndCheck("pause", [] { App::AppActions::Pause().Raise(); }); // the match's pause button
    // OpenAndCheck swept the pause dialog away without answering it, so the match is resumed by
    // hand before it is quit.
    App::AppManager::Ins()->Resume();
    App::AppManager::Ins()->QuitMatch(); // ends at once, 0-3
    ASSERT_TRUE(game.RunUntil([gui] { return !gui->OpenDialogs().empty(); }, 60.0));
    Settle();
    ASSERT_EQ(gui->OpenDialogs().back()->GetGameObject()->Name(), "EndmatchDialog");
    Check("end of match");
    // An answer may bring up another dialog, so this goes on until none is left.
    while (!gui->OpenDialogs().empty())
        AnswerDialog();

    ASSERT_TRUE(WaitIn(SM::GKSchedule));
    Check("cup schedule after a match");

    // Won, simulated matches up to the knock-out rounds.
    App::LocalData::Debug_IsMatchSimulated().SetValue(true);
    App::LocalData::Debug_IsUserAlwaysWin().SetValue(true);
    // The stage may be missing as well as hidden, so the lookup is tested for null before it is
    // asked whether it is active.
    auto knockoutShown = [] {
        const engine::GameObject* k = App::GameAutomation::FindByPath("Screens/SMManager/GKScheduleSM/Mid/Stage/KnockoutStage");
        return k && k->IsActiveInHierarchy();
    };
    // Six presses are the limit, so a cup that does not get to the knock-out rounds fails at the
    // assertion below instead of looping on. The stage is looked for again once the dialogs are
    // answered, so that no further match is started when it has just appeared.
    for (int press = 0; press < 6 && !knockoutShown(); ++press) {
        ASSERT_TRUE(WaitIn(SM::GKSchedule)) << "press " << press;
        while (!gui->OpenDialogs().empty())
            AnswerDialog();
        if (knockoutShown())
            break;
        Tap(gui->NextBtn->GetGameObject());
        ASSERT_TRUE(game.RunUntil([gui] { return !gui->OpenDialogs().empty() || SMManager::Ins()->CSM() == SM::GKSchedule; }, 60.0));
        Settle();
        while (!gui->OpenDialogs().empty())
            AnswerDialog();
    }
    ASSERT_TRUE(WaitIn(SM::GKSchedule));
    ASSERT_TRUE(knockoutShown());
    Check("cup knock-out rounds");
    // Both switches go back before the league part, so they do not carry over into what follows.
    App::LocalData::Debug_IsMatchSimulated().SetValue(false);
    App::LocalData::Debug_IsUserAlwaysWin().SetValue(false);

    // A league: its schedule's three views.
    App::AppManager::Ins()->Back();
    Settle();
    ASSERT_FALSE(gui->OpenDialogs().empty());
    // Saving and quitting leads to the cup list and not to Home, which is why a second Back
    // follows.
    Tap(App::GameAutomation::FindByPath("GUI/DialogsHolder/ConfirmExitLeagueDialog/Window/SaveQuitBtn"));
    ASSERT_TRUE(WaitIn(SM::Leagues));
    App::AppManager::Ins()->Back();
    ASSERT_TRUE(WaitIn(SM::Home));
    TapPath("Screens/SMManager/HomeSM/Mid/PlayRR");
    ASSERT_TRUE(WaitIn(SM::Leagues));
    Check("league list");
    TapFirstButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content");
    ASSERT_TRUE(WaitIn(SM::Teams));
    TapFirstButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content");
    Settle();
    while (!gui->OpenDialogs().empty())
        AnswerDialog();
    ASSERT_TRUE(WaitIn(SM::RRSchedule));
    Check("league fixtures");
    // The fixtures were audited above, and these are the other two views. A tab is found by a part
    // of its button's name, and one without such a button is skipped, so it adds no stop.
    for (const char* tab : {"Table", "Results"}) {
        engine::GameObject* screen = SMManager::Ins()->CurrentScreen();
        ASSERT_NE(screen, nullptr);
        engine::GameObject* button = nullptr;
        for (engine::Button* b : screen->GetComponentsInChildren<engine::Button>())
            if (b->GetGameObject()->Name().find(tab) != std::string::npos)
                button = b->GetGameObject();
        if (!button)
            continue;
        Tap(button);
        Settle();
        Check(std::string("league ") + tab);
    }

    // The walk saw the screens it means to judge.
    EXPECT_GE(_stops, 18);
    EXPECT_GE(_seenTexts.size(), 60u);
}

} // namespace
