// The application manager with the overlay and the screen flow around it:
// the back key in every screen state, with dialogs and a travelling camera,
// the pause screen, and which store addresses are handed out.
#include "screens/ScreensFixture.h"

#include "base/AppActions.h"
#include "common/CurrentTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/MainCameraLoader.h"
#include "persistence/RemoteSettings.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/ConfirmExitLeagueDialogLoader.h"
#include "screens/MessageDialogLoader.h"
#include "screens/SettingsDialogLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using App::AppManager;
using App::DialogLoader;
using App::SMManager;
using SM = App::SMManager::SM;

// One game serves every round of a test's loop, so each round starts with Reset. It does not touch
// the screen state: a case must set that itself with SetCSM.
class AppManagerFlowTest : public screens_test::ScreensFixture {
protected:
    // Closes whatever the last case left open.
    void Reset()
    {
        // Dialogs go before the permission flag. A flag left true by one row would let the next
        // schedule row leave without its question.
        gui->CleanDialogsHolder();
        Settle();
        flow->CanBackWithoutConfirmation = false;
    }
    // The last entry counts as the topmost dialog. The emptiness check has to come first, since
    // back() on an empty container is undefined.
    [[nodiscard]] std::string TopDialogName() const
    {
        const auto dialogs = Dialogs();
        return dialogs.empty() ? "" : dialogs.back()->GetGameObject()->Name();
    }
};

// Each row puts the flow straight into a state, presses back once and runs one frame. The two
// schedule states appear twice: without the permission they stay and ask, with it they go to
// Leagues and ask nothing.
TEST_F(AppManagerFlowTest, BackKeyTableOfTheScreenStates)
{
    struct Case {
        SM state;
        bool canBackWithoutConfirmation;
        // Equal to the starting state when a question opens or, as in Match and Endmatch, when the
        // key has no effect.
        SM after;
        const char* dialog; // "" for none
        std::string message;
    };
    // Expected messages come from the same texts the dialogs use, so the table does not depend on
    // the wording of one language.
    const Language& lang = App::CurrentTexts();
    const Case cases[] = {
        {SM::Home, false, SM::Home, "ConfirmDialog", lang.MsgDialog_QuitGame},
        {SM::Leagues, false, SM::Home, "", ""},
        {SM::Teams, false, SM::Leagues, "", ""},
        {SM::GKSchedule, false, SM::GKSchedule, "ConfirmExitLeagueDialog", lang.MsgDialog_QuitGKLeague},
        {SM::GKSchedule, true, SM::Leagues, "", ""},
        {SM::RRSchedule, false, SM::RRSchedule, "ConfirmExitLeagueDialog", lang.MsgDialog_QuitRRLeague},
        {SM::RRSchedule, true, SM::Leagues, "", ""},
        {SM::Match, false, SM::Match, "", ""},
        {SM::Endmatch, false, SM::Endmatch, "", ""},
    };
    for (const Case& c : cases) {
        Reset();
        // The recorder's list can hold requests from earlier rows, so the check below is for
        // exactly one more than this count.
        const size_t requests = recorder.Requests().size();
        flow->SetCSM(c.state);
        flow->CanBackWithoutConfirmation = c.canBackWithoutConfirmation;
        app->Back();
        game.RunFrames(1);
        const std::string where = std::string(SMManager::ToString(c.state)) + (c.canBackWithoutConfirmation ? " (over)" : "");
        EXPECT_EQ(flow->CSM(), c.after) << where;
        EXPECT_EQ(TopDialogName(), c.dialog) << where;
        // Only rows that name a dialog have a message to compare. The assertion on the count also
        // guarantees that the list is not empty when back() reads it.
        if (*c.dialog) {
            ASSERT_EQ(recorder.Requests().size(), requests + 1) << where;
            EXPECT_EQ(recorder.Requests().back().Message, c.message) << where;
        }
        // Holds for Home too: there the key may only open the question, not quit by itself.
        EXPECT_FALSE(game.GetEngine().IsQuitRequested()) << where;
    }
}

// No frame runs between the key and the check, so the quit request must be made within Back
// itself.
TEST_F(AppManagerFlowTest, BackKeyQuitsAtOnceWhileStarting)
{
    flow->SetCSM(SM::Preload);
    app->Back();
    EXPECT_TRUE(game.GetEngine().IsQuitRequested());
}

TEST_F(AppManagerFlowTest, LeavingTheGameFromHomeIsAskedFirst)
{
    struct Case {
        bool yes;
        bool quits;
    };
    // The refusal runs first. Nothing in the loop withdraws a quit request, so after a "yes" the
    // next round would find it still set.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        Reset();
        flow->SetCSM(SM::Home);
        Tap(gui->BackBtn); // the top bar's arrow raises the back key's event
        game.RunFrames(1);
        // A null pointer passes through dynamic_cast unchanged, so a missing dialog and one of the
        // wrong type both stop at the assertion below instead of crashing.
        auto* question = dynamic_cast<App::ConfirmDialogLoader*>(Dialogs().empty() ? nullptr : Dialogs().back());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetRefs().msgText->GetText(), App::CurrentTexts().MsgDialog_QuitGame);
        EXPECT_FALSE(game.GetEngine().IsQuitRequested());
        // Refusing is done with the close button of the dialog's frame.
        Tap(c.yes ? question->GetRefs().yesBtn : question->GetFrame().closeBtn);
        game.RunFrames(2);
        EXPECT_EQ(game.GetEngine().IsQuitRequested(), c.quits) << (c.yes ? "yes" : "no");
        EXPECT_EQ(flow->CSM(), SM::Home);
    }
}

// With no dialog open, back in Leagues leads to Home. Staying in Leagues therefore shows that the
// dialog used up the key.
TEST_F(AppManagerFlowTest, ADialogTakesTheBackKeyFirstTopMostOnly)
{
    flow->SetCSM(SM::Leagues);
    gui->LoadMsgDialog("lower");
    gui->LoadMsgDialog("upper");
    app->Back();
    Settle();
    // One press takes away one of the two dialogs. The test must stop here if none is left, as the
    // next step reads the last one.
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(flow->CSM(), SM::Leagues);
    // A dialog without a close button keeps the key: nothing happens at all.
    Dialogs().back()->GetFrame().closeBtn->GetGameObject()->SetActive(false);
    app->Back();
    Settle();
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(flow->CSM(), SM::Leagues);
}

// Covers both receivers of the key, an open dialog and the screen flow. Neither may react during
// the move, and both must work again after it.
TEST_F(AppManagerFlowTest, TheBackKeyDoesNothingWhileTheCameraTravels)
{
    auto* camera = App::Stadium::MainCameraLoader::Build();
    flow->SetCSM(SM::Leagues);
    gui->LoadMsgDialog("open");
    camera->StartCoroutine(camera->IEMoveToKickerPos(1.f));
    game.RunFrames(2);
    // Without this check the test could pass or fail for the wrong reason, with a camera already
    // at rest.
    ASSERT_TRUE(camera->IsMoving());
    app->Back();
    Settle();
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(flow->CSM(), SM::Leagues);

    game.Advance(1.0);
    ASSERT_FALSE(camera->IsMoving());
    // The same key now works in its usual order: the first press closes the dialog, the second
    // leaves Leagues for Home.
    app->Back();
    Settle();
    EXPECT_TRUE(Dialogs().empty());
    app->Back();
    EXPECT_EQ(flow->CSM(), SM::Home);
}

TEST_F(AppManagerFlowTest, PauseOpensOneInGameSettingsDialog)
{
    flow->SetCSM(SM::Match);
    App::AppActions::Pause().Raise(); // the match's pause button
    game.RunFrames(1);
    ASSERT_EQ(Dialogs().size(), 1u);
    auto* settings = dynamic_cast<App::SettingsDialogLoader*>(Dialogs()[0]);
    ASSERT_NE(settings, nullptr);
    // The visible quit button is what marks the in-game form of the settings here.
    EXPECT_TRUE(settings->GetRefs().quitBtn->GetGameObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), AppManager::PAUSED_TIME_SCALE);
    // Resume is not called by the test: closing the dialog has to bring back the scale and clear
    // the paused state.
    Tap(settings->GetFrame().closeBtn);
    Settle();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(app->IsPaused());

    // Opening the settings in a match pauses without a second dialog.
    gui->LoadSettingsDialog(true);
    game.RunFrames(1);
    // Pausing opens this dialog and opening this dialog pauses, so the two paths must not trigger
    // each other into a second one.
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_TRUE(app->IsPaused());
}

TEST_F(AppManagerFlowTest, OnlyWebStoreAddressesAreHandedOut)
{
    using Platform = engine::Application::RuntimePlatform;
    struct Case {
        Platform platform;
        const char* android;
        const char* ios;
        const char* expected;
    };
    // Both http and https pass, other schemes are refused, and each phone platform reads only its
    // own address. The desktop row gets none although both are set.
    const Case cases[] = {
        {Platform::Android, "https://play.example/app", "https://apps.example/app", "https://play.example/app"},
        {Platform::IOS, "https://play.example/app", "http://apps.example/app", "http://apps.example/app"},
        {Platform::Android, "javascript:alert(1)", "", ""},
        {Platform::Android, "file:///etc/passwd", "", ""},
        {Platform::IOS, "", "sms:123", ""},
        {Platform::Android, "", "", ""},
        {Platform::Desktop, "https://play.example/app", "https://apps.example/app", ""},
    };
    for (const Case& c : cases) {
        // Both settings are written in every round, so no address carries over from the row
        // before.
        App::RemoteSettings::StoreUrl_Single_Android().SetValue(std::string(c.android));
        App::RemoteSettings::StoreUrl_Single_IOS().SetValue(std::string(c.ios));
        EXPECT_EQ(AppManager::GetStoreUrlFor(c.platform), c.expected) << c.android << " / " << c.ios;
    }
    // Checked once after the loop, so it proves that a refusal was logged but not which row caused
    // it.
    EXPECT_TRUE(log.Contains(engine::LogPriority::Warning, "[AppManager] [GetAppUrl] The store address is not http or https"));
    EXPECT_EQ(AppManager::GetAppUrl(), ""); // this desktop build has no store
}

} // namespace
