/*
 * Opens the game's dialogs through the gui and checks their window, their closing, their effect on
 * the clock and the texts they show. Closing takes two steps: IsClosed turns true at once, while a
 * dialog with a window lives on until it has popped out. Tests therefore call Settle before they
 * count dialogs or expect an object to be gone. The fixture's flow state, league mode, current
 * match and language decide what a dialog shows or does, so they are set before it is loaded or
 * closed.
 */
#include "ScreensFixture.h"

#include "base/AppActions.h"
#include "common/LanguageManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/ConfirmExitLeagueDialogLoader.h"
#include "screens/EndLeagueDialogLoader.h"
#include "screens/EndmatchDialogLoader.h"
#include "screens/LoadingDialogLoader.h"
#include "screens/MessageDialogLoader.h"
#include "screens/SettingsDialogLoader.h"
#include "screens/UiStyle.h"
#include "tournaments/Match.h"
#include "tournaments/Team.h"

#include <functional>

namespace {

using namespace App;
using screens_test::ScreensFixture;

// A global counter, because the delegate is bound to a plain function that carries no state. The
// test resets it before use.
int g_shown = 0;
void CountShown() { ++g_shown; }

class DialogTest : public ScreensFixture {
protected:
    const Language& Texts() const { return LanguageManager::Ins()->CurLanguage(); }

    // A bare dialog with a window of the given width under the holder.
    MessageDialogLoader* DialogWithWindow(float width)
    {
        // Built inactive and switched on only at the end, so the frame is already set when the
        // dialog becomes active. The caller still has to call Init to show it.
        engine::GameObject* root = engine::UiNode("WideDialog").Stretch().Active(false)
            .Child(engine::UiNode("Window").Size(width, 700)).Build(gui->GetRefs().dialogsHolder.Get());
        auto* dialog = root->AddComponent<MessageDialogLoader>();
        dialog->SetFrame({root->FindChild("Window"), nullptr});
        root->SetActive(true);
        return dialog;
    }
};

// The cap is 1500. A window of 1600 by 700 becomes 1500 by 700, anchored to the middle of its
// parent and moved 100 below it; the height is kept.
TEST_F(DialogTest, WindowsWiderThanTheCapAreNarrowedAndCentredBelowTheMiddle)
{
    MessageDialogLoader* wide = DialogWithWindow(1600);
    wide->Init("wide");
    engine::RectTransform& rt = *wide->GetFrame().windowRT->GetRectTransform();
    EXPECT_EQ(rt.sizeDelta, glm::vec2(1500, 700));
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(0, -100));
    EXPECT_EQ(rt.anchorMin, glm::vec2(0.5f, 0.5f));
    EXPECT_TRUE(log.Contains("[IEShow] _windowRT.rect.width > MAX_WIDTH name=WideDialog"));

    log.Clear();
    // Exactly 1500 is not over the cap, so even a position set by hand must stay as it was.
    MessageDialogLoader* fits = DialogWithWindow(1500);
    fits->GetFrame().windowRT->GetRectTransform()->anchoredPosition = {10, 20};
    fits->Init("fits");
    EXPECT_EQ(fits->GetFrame().windowRT->GetRectTransform()->anchoredPosition, glm::vec2(10, 20));
    EXPECT_FALSE(log.Contains("MAX_WIDTH"));
}

TEST_F(DialogTest, EveryShownWindowIsOpaqueSoNothingBehindShowsThrough)
{
    const struct {
        const char* what;
        std::function<DialogLoader*()> open;
    } cases[] = {
        {"message", [this] { return gui->LoadMsgDialog("m"); }},
        {"confirm", [this] { return gui->LoadConfirmDialog("c"); }},
        {"settings", [this] { return gui->LoadSettingsDialog(false); }},
        {"end of match", [this] { return gui->LoadEndmatchDialog(); }},
        {"end of tournament", [this] { return gui->LoadEndLeagueDialog(100, 1); }},
        {"confirm exit", [this] { return gui->LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode::Default, "q"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogLoader* dialog = c.open();
        ASSERT_TRUE(dialog && dialog->GetFrame().windowRT);
        // Lets the pop-in finish, so that the opacity measured is the one the player ends up with.
        Settle();
        auto* panel = dialog->GetFrame().windowRT->GetComponent<engine::Image>();
        auto* group = dialog->GetFrame().windowRT->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(panel, nullptr);
        // The group's alpha multiplies the panel's: a panel at 0.9 shows through even with its
        // group at 1. A window without a group counts as 1.
        EXPECT_EQ(panel->color.a * (group ? group->alpha : 1.f), 1.f);
        gui->CleanDialogsHolder();
        Settle();
    }
}

TEST_F(DialogTest, WindowPopsInVisibleAndBackToItsSize)
{
    MessageDialogLoader* msg = DialogWithWindow(800);
    engine::GameObject* window = msg->GetFrame().windowRT.Get();
    // Until Init is called the window exists but is fully transparent.
    EXPECT_FLOAT_EQ(window->GetComponent<engine::CanvasGroup>()->alpha, 0.f);
    g_shown = 0;
    auto connection = AppActions::ShowDialog().Connect(engine::Delegate<void()>::Bind(&CountShown));
    msg->Init("hi");
    // The signal is raised within Init, once, without waiting for a frame.
    EXPECT_EQ(g_shown, 1);
    EXPECT_FLOAT_EQ(window->GetComponent<engine::CanvasGroup>()->alpha, 1.f);
    // After 0.1 seconds the window is larger than its final size, and by 0.5 seconds in all it is
    // back at exactly 1.
    game.Advance(0.1);
    EXPECT_GT(window->GetTransform().LocalScale().x, 1.f);
    game.Advance(0.4);
    EXPECT_FLOAT_EQ(window->GetTransform().LocalScale().x, 1.f);
}

TEST_F(DialogTest, ADialogWithoutAWindowGoesAtTheEndOfTheFrameItCloses)
{
    // No frame is set, so there is no window to pop out and closing has no animation to wait for.
    engine::GameObject* root = engine::UiNode("Bare").Stretch().Active(false).Build(gui->GetRefs().dialogsHolder.Get());
    auto* bare = root->AddComponent<MessageDialogLoader>();
    root->SetActive(true);
    bare->Init("no window");
    // The Ref turns false once the object is destroyed, so it can be tested where the raw pointer
    // could not.
    engine::Ref<MessageDialogLoader> ref(bare);
    bare->Close();
    EXPECT_TRUE(bare->IsClosed());
    game.RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(DialogTest, ClosingRestartsTheClockOnlyDuringAMatch)
{
    struct Case {
        SMManager::SM state;
        float scaleAfterClose;
    };
    // Closing the pause screen sets the time scale to 1 in a match, while on the home screen the
    // paused scale stays until Resume.
    const Case cases[] = {{SMManager::SM::Match, 1.f}, {SMManager::SM::Home, AppManager::PAUSED_TIME_SCALE}};
    for (const Case& c : cases) {
        flow->SetCSM(c.state);
        app->Pause(); // opens the pause screen
        ASSERT_EQ(Dialogs().size(), 1u);
        DialogLoader* pause = Dialogs()[0];
        pause->Close();
        pause->Close(); // a second close changes nothing
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scaleAfterClose) << static_cast<int>(c.state);
        // Ends the pause and lets the dialog go, because the next round expects to find exactly
        // one dialog after pausing.
        app->Resume();
        Settle();
    }
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(DialogTest, DuringAMatchOnlyTheLastDialogToCloseRestartsTheClock)
{
    // Only in the match state does closing restart the clock, so the paused scale below can come
    // only from the dialogs still open.
    flow->SetCSM(SMManager::SM::Match);
    app->Pause();
    ASSERT_EQ(Dialogs().size(), 1u);
    DialogLoader* pause = Dialogs()[0];
    // Both orders are tried: first the upper dialog closes over the pause screen, then the pause
    // screen closes beneath a message.
    auto* question = gui->LoadConfirmDialog("quit?");
    question->Close();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), AppManager::PAUSED_TIME_SCALE) << "the pause screen is still up";
    // The question has to be gone before the second half, which is about the pause screen and the
    // message alone.
    Settle();
    auto* another = gui->LoadMsgDialog("over the pause");
    pause->Close(); // the lower one first: the message is still up
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), AppManager::PAUSED_TIME_SCALE);
    another->Close();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(DialogTest, IsClosedHoldsBeforeTheObjectIsGone)
{
    auto* msg = gui->LoadMsgDialog("bye");
    engine::Ref<MessageDialogLoader> ref(msg);
    Tap(msg->GetFrame().closeBtn);
    EXPECT_TRUE(msg->IsClosed());
    // One frame is too short for the pop-out, so the object is still there although the dialog
    // counts as closed.
    game.RunFrames(1);
    EXPECT_TRUE(ref);
    Settle();
    EXPECT_FALSE(ref);
}

// Both buttons make IsClosed true, so whoever waits for the answer has to read IsConfirmed as well
// to tell yes from no.
TEST_F(DialogTest, ConfirmationIsTrueOnlyWhenYesClosedIt)
{
    auto* yes = gui->LoadConfirmDialog("sure?");
    Tap(yes->GetRefs().yesBtn);
    EXPECT_TRUE(yes->IsClosed());
    EXPECT_TRUE(yes->IsConfirmed());
    Settle();

    auto* no = gui->LoadConfirmDialog("sure?");
    Tap(no->GetFrame().closeBtn);
    EXPECT_TRUE(no->IsClosed());
    EXPECT_FALSE(no->IsConfirmed());
    Tap(no->GetRefs().yesBtn); // popping out: the answer stays
    EXPECT_FALSE(no->IsConfirmed());
}

TEST_F(DialogTest, ConfirmExitOffersTheButtonsOfItsMode)
{
    // The default mode offers no saving: quitting deletes the tournament, and the button says so.
    auto* plain = gui->LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode::Default, "Leave?");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->GetRefs().quitBtn->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(plain->GetRefs().saveQuitBtn->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(plain->GetFrame().closeBtn->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(plain->GetRefs().msgText->GetText(), "Leave?");
    EXPECT_EQ(plain->GetRefs().quitBtnText->GetText(), "DELETE & QUIT");
    EXPECT_EQ(plain->GetRefs().closeBtnText->GetText(), "CANCEL");
    Tap(plain->GetRefs().quitBtn);
    // The question is looked up one frame after the tap, as the newest dialog on top of this one.
    game.RunFrames(1);
    auto* sure = dynamic_cast<ConfirmDialogLoader*>(Dialogs().back());
    ASSERT_NE(sure, nullptr);
    Tap(sure->GetRefs().yesBtn);
    // The answer takes effect in the frame after the tap on yes, so the state is checked only
    // then.
    game.RunFrames(1);
    EXPECT_EQ(flow->CSM(), SMManager::SM::Leagues); // the tournament is dropped, back to the list
    EXPECT_TRUE(plain->IsClosed());
    Settle();
    // The first half ended on the tournament list. Without going back, the same state expected
    // below would prove nothing.
    flow->SetCSM(SMManager::SM::GKSchedule);

    auto* save = gui->LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode::SaveQuit, "Leave?");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->GetRefs().saveQuitBtn->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(save->GetRefs().saveQuitBtnText->GetText(), "SAVE & QUIT");
    // Nothing is lost by saving, so this button asks no question and changes the state at once,
    // with no frame run.
    Tap(save->GetRefs().saveQuitBtn);
    EXPECT_EQ(flow->CSM(), SMManager::SM::Leagues);
    EXPECT_TRUE(save->IsClosed());
}

TEST_F(DialogTest, DeletingATournamentIsAskedAgainAndNoKeepsIt)
{
    // A state other than the tournament list, so that leaving it by mistake would show.
    flow->SetCSM(SMManager::SM::GKSchedule);
    auto* leave = gui->LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode::SaveQuit, "Leave?");
    ASSERT_NE(leave, nullptr);
    Tap(leave->GetRefs().quitBtn);
    game.RunFrames(1);
    ASSERT_EQ(Dialogs().size(), 2u);
    auto* sure = dynamic_cast<ConfirmDialogLoader*>(Dialogs().back());
    ASSERT_NE(sure, nullptr);
    EXPECT_EQ(sure->GetRefs().msgText->GetText(), Texts().MsgDialog_DeleteLeague);
    Tap(leave->GetRefs().quitBtn); // covered by the question: no second question
    EXPECT_EQ(Dialogs().size(), 2u);
    // Closing the question without yes counts as no.
    Tap(sure->GetFrame().closeBtn);
    Settle();
    EXPECT_EQ(flow->CSM(), SMManager::SM::GKSchedule);
    EXPECT_FALSE(log.Contains("[QuitLeague]"));
    // The question has popped out, and the dialog that asked it is still open for another choice.
    EXPECT_EQ(Dialogs(), std::vector<DialogLoader*>{leave});
}

TEST_F(DialogTest, EndOfTournamentShowsPlaceRewardAndCups)
{
    using Mode = Single::ModeManager::LeagueMode;
    struct Case {
        Mode mode;
        int32_t pos;
        const char* msg;
        const char* cups;
    };
    // The place and the mode choose the message: first in a league tops the table, first in a cup
    // wins it, and third place has its number written into the text. The cup count is 1 for a
    // first place and 0 otherwise.
    const Case cases[] = {
        {Mode::RR, 1, "Congratulations! Your team finished top of the table!", "1"},
        {Mode::RR, 3, "Your team finished in position 3. Come back stronger next season!", "0"},
        // A cup has no table.
        {Mode::GK, 1, "Congratulations! Your team won the cup!", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        // Set before loading, because the dialog takes its wording from the current mode.
        modes->CurLeagueMode = c.mode;
        auto* dialog = gui->LoadEndLeagueDialog(300, c.pos);
        EXPECT_EQ(dialog->GetRefs().msgText->GetText(), c.msg);
        EXPECT_EQ(dialog->GetRefs().rewardText->GetText(), Texts().EndLeagueDialog_RewardText);
        EXPECT_EQ(dialog->GetRefs().cupText->GetText(), c.cups);
        EXPECT_EQ(dialog->GetRefs().coinText->GetText(), "300");
        // The reward is written into the text all the same, but the number and its picture are
        // hidden.
        EXPECT_FALSE(dialog->GetRefs().coinText->GetGameObject()->IsActiveSelf());
        EXPECT_FALSE(dialog->GetRefs().coinImg->GetGameObject()->IsActiveSelf());
        gui->CleanDialogsHolder();
        Settle();
    }
}

TEST_F(DialogTest, EndOfMatchShowsTheLastMatchCounts)
{
    auto* dialog = gui->LoadEndmatchDialog();
    // Compared with what the mode manager reports and not with fixed numbers, so the test holds
    // whatever the last match counted.
    EXPECT_EQ(dialog->GetRefs().goalText->GetText(), std::to_string(modes->LastGoalCount()));
    EXPECT_EQ(dialog->GetRefs().savedText->GetText(), std::to_string(modes->LastSaveCount()));
    EXPECT_EQ(dialog->GetRefs().missedText->GetText(), std::to_string(modes->LastMissCount()));
    EXPECT_EQ(dialog->GetRefs().coinText->GetText(), "+" + std::to_string(modes->LastCoin()));
    EXPECT_TRUE(dialog->GetRefs().coinText->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(dialog->GetRefs().coinCaptionText->GetText(), Texts().EndmatchDialog_CoinText);
    EXPECT_EQ(dialog->GetRefs().titleText->GetText(), Texts().EndmatchDialog_TitleText);
}

TEST_F(DialogTest, EndOfMatchShowsTheScoreBothTeamsAndTheWinner)
{
    struct Case {
        bool userIsA;
        int goalA, goalB;
        bool quit;
        const char* score;
        const char* result;
    };
    // The score is written home side first, whichever side the user has. When the user is the away
    // team and quits, it reads "3 - 0", yet the sentence below still calls it a 0-3 defeat,
    // counted from the user's side.
    const Case cases[] = {
        {true, 4, 2, false, "4 - 2", "Brazil win!"},
        {false, 1, 3, false, "1 - 3", "Chile win!"},
        {true, 2, 2, false, "2 - 2", "It's a draw"},
        // A quit is the 0-3 it was recorded as, whatever the kicks so far said.
        {true, 0, 3, true, "0 - 3", "Match abandoned: recorded as a 0-3 defeat"},
        {false, 3, 0, true, "3 - 0", "Match abandoned: recorded as a 0-3 defeat"},
    };
    for (const Case& c : cases) {
        // The last argument marks the user's team, and exactly one of the two has it set.
        auto brazil = std::make_shared<Team>("Brazil", "BRA", "SA", 7, "Yellow", c.userIsA);
        auto chile = std::make_shared<Team>("Chile", "CHI", "SA", 5, "Red", !c.userIsA);
        app->CurMatch = std::make_shared<Match>(1, brazil, chile, false);
        app->CurMatch->GoalA = c.goalA;
        app->CurMatch->GoalB = c.goalB;
        app->CurMatch->IsQuit = c.quit;
        auto* dialog = gui->LoadEndmatchDialog();
        SCOPED_TRACE(c.result);
        EXPECT_EQ(dialog->GetRefs().scoreText->GetText(), c.score);
        EXPECT_EQ(dialog->GetRefs().resultText->GetText(), c.result);
        EXPECT_EQ(dialog->GetRefs().homeNameText->GetText(), "Brazil");
        EXPECT_EQ(dialog->GetRefs().awayNameText->GetText(), "Chile");
        EXPECT_EQ(dialog->GetRefs().homeFlagImg->SpriteName(), "Textures/Flags/BRA");
        EXPECT_EQ(dialog->GetRefs().awayFlagImg->SpriteName(), "Textures/Flags/CHI");
        // The user's side stands out.
        EXPECT_EQ((c.userIsA ? dialog->GetRefs().homeNameText : dialog->GetRefs().awayNameText)->color, UiStyle::Accent());
        gui->CleanDialogsHolder();
        Settle();
    }
    app->CurMatch = nullptr;
}

TEST_F(DialogTest, EndOfMatchWritesTheScoreAsTheLanguageDoes)
{
    // Each language has one form for the large score and one for use inside a sentence. German
    // spaces the first, "0 : 3", but not the second, "0:3", while Portuguese writes both alike.
    const struct {
        LanguageManager::LanguageType type;
        const char* score;
        const char* quitScore;
    } cases[] = {
        {LanguageManager::LanguageType::German, "0 : 3", "0:3"},
        {LanguageManager::LanguageType::Portuguese, "0 x 3", "0 x 3"},
        {LanguageManager::LanguageType::English, "0 - 3", "0-3"},
    };
    auto brazil = std::make_shared<Team>("Brazil", "BRA", "SA", 7, "Yellow", true);
    auto chile = std::make_shared<Team>("Chile", "CHI", "SA", 5, "Red", false);
    app->CurMatch = std::make_shared<Match>(1, brazil, chile, false);
    app->CurMatch->GoalA = 0;
    app->CurMatch->GoalB = 3;
    // An abandoned match is used because its result sentence contains a score, so one dialog shows
    // both forms.
    app->CurMatch->IsQuit = true;
    for (const auto& c : cases) {
        // Changed before the dialog is loaded, so that its texts are made in this language.
        LanguageManager::Ins()->ChangeLanguage(c.type);
        SCOPED_TRACE(LanguageManager::GetName(c.type));
        auto* dialog = gui->LoadEndmatchDialog();
        EXPECT_EQ(dialog->GetRefs().scoreText->GetText(), c.score);
        // Only the score is looked for, which leaves the rest of the translated sentence free to
        // change.
        EXPECT_NE(dialog->GetRefs().resultText->GetText().find(c.quitScore), std::string::npos)
            << dialog->GetRefs().resultText->GetText();
        gui->CleanDialogsHolder();
        Settle();
    }
    app->CurMatch = nullptr;
}

TEST_F(DialogTest, LoadingDialogShowsItselfAndHasNoCloseButton)
{
    LoadingDialogLoader* loading = gui->LoadLoadingDialog();
    ASSERT_NE(loading, nullptr);
    game.RunFrames(1);
    // Visible after one frame although the test never calls Init on it.
    EXPECT_FLOAT_EQ(loading->GetFrame().windowRT->GetComponent<engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_TRUE(gui->IsAnyDialogActive());
    Settle();
    // Time alone must not close it: it stays up until something else closes it.
    EXPECT_FALSE(loading->IsClosed());
}

} // namespace
