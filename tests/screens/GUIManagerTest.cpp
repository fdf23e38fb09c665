/*
 * Drives the overlay through direct calls, taps and raised app actions, then checks the dialogs,
 * bars, input lock and counters that follow. Animations, moves and fades progress only while a
 * test runs frames: RunFrames steps single frames, Advance passes seconds, and Settle waits for
 * dialogs to finish popping in or out. A check placed straight after a call therefore sees the
 * immediate state, and the same check after one of these sees the outcome. Moving or dropping such
 * a wait changes what a test proves.
 */
#include "ScreensFixture.h"

#include "base/AppActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/DebugDialogLoader.h"
#include "screens/MessageDialogLoader.h"
#include "screens/SettingsDialogLoader.h"
#include "screens/UiStyle.h"

namespace {

using namespace App;
using screens_test::ScreensFixture;
using GUIManagerTest = ScreensFixture;

// The Back handler is bound as a plain function, so its count lives here and carries over from
// test to test. A test that reads it sets it to zero first.
int g_backs = 0;
void CountBack() { ++g_backs; }

TEST_F(GUIManagerTest, StartsWithTheOverlayInItsInitialState)
{
    EXPECT_EQ(gui->GetRefs().title1Text->color, UiStyle::Accent());
    EXPECT_EQ(gui->GetRefs().title2Text->GetText(), "");
    EXPECT_FALSE(gui->BotMenu->IsActiveSelf());
    EXPECT_FALSE(gui->NextBtn->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(gui->GetRefs().debugBtn->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(gui->GetRefs().coinText->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(gui->GetRefs().coinImg->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(gui->GetRefs().cupText->GetText(), "0");
    EXPECT_FALSE(gui->IsLocked());
    EXPECT_EQ(gui->EndTopPos(), gui->Top->GetRectTransform()->anchoredPosition);
    // The hidden position shares its x with the shown one, so the bar slides straight up and down.
    EXPECT_EQ(gui->StartTopPos(), glm::vec2(gui->EndTopPos().x, 400.f));
    EXPECT_TRUE(Dialogs().empty());

    // The second title stays blank until this call. The last check below is needed because two
    // empty strings would also compare equal.
    gui->SetTitleText();
    EXPECT_EQ(gui->GetRefs().title1Text->GetText(), LanguageManager::Ins()->CurLanguage().Top_Title1Text);
    EXPECT_EQ(gui->GetRefs().title2Text->GetText(), LanguageManager::Ins()->CurLanguage().Top_Title2Text_SINGLE);
    EXPECT_FALSE(gui->GetRefs().title1Text->GetText().empty());
}

// IsAnyDialogActive is more than a query: when a dialog is open, the call also closes the top one.
// Each call below is thus a step of the test, and adding an extra one would close another dialog.
TEST_F(GUIManagerTest, BackClosesOnlyTheTopDialogAndReportsWhetherOneWasOpen)
{
    EXPECT_FALSE(gui->IsAnyDialogActive());
    MessageDialogLoader* lower = gui->LoadMsgDialog("lower");
    ConfirmDialogLoader* upper = gui->LoadConfirmDialog("upper");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(Dialogs(), (std::vector<DialogLoader*>{lower, upper}));

    EXPECT_TRUE(gui->IsAnyDialogActive());
    EXPECT_TRUE(upper->IsClosed());
    EXPECT_FALSE(upper->IsConfirmed());
    EXPECT_FALSE(lower->IsClosed());
    // A closed dialog stays in the holder until its closing animation ends, so the list shrinks
    // only after this wait.
    Settle();
    EXPECT_EQ(Dialogs(), (std::vector<DialogLoader*>{lower}));

    EXPECT_TRUE(gui->IsAnyDialogActive());
    Settle();
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_FALSE(gui->IsAnyDialogActive());
}

// True means that a dialog was open, not that one was closed. With the close button hidden the
// dialog survives the call, and the caller still gets true.
TEST_F(GUIManagerTest, ATopDialogWithoutAShownCloseButtonStaysButCountsAsOpen)
{
    MessageDialogLoader* msg = gui->LoadMsgDialog("stuck");
    msg->GetFrame().closeBtn->GetGameObject()->SetActive(false);
    EXPECT_TRUE(gui->IsAnyDialogActive());
    Settle();
    EXPECT_FALSE(msg->IsClosed());
    EXPECT_EQ(Dialogs().size(), 1u);
}

TEST_F(GUIManagerTest, ConfirmExitOpensOnlyWhenNoDialogIsOpen)
{
    gui->LoadMsgDialog("first");
    // The refusal shows as a null result, so a caller has to check the pointer before using it.
    EXPECT_EQ(gui->LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode::Default, "quit?"), nullptr);
    EXPECT_EQ(Dialogs().size(), 1u);
    gui->CleanDialogsHolder();
    Settle();
    EXPECT_NE(gui->LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode::Default, "quit?"), nullptr);
}

// With a dialog open, a toggle only clears the holder; with none open, it brings up the debug
// panel. The three toggles here therefore clear the message, open the panel and clear the panel.
TEST_F(GUIManagerTest, DebugToggleRemovesOpenDialogsAtOnceThenOpensTheDebugPanel)
{
    MessageDialogLoader* msg = gui->LoadMsgDialog("hello");
    gui->ToggleDebugDialog();
    // The message can still be read here because it goes only with the next frame. After RunFrames
    // the pointer must not be used.
    EXPECT_FALSE(msg->IsClosed()); // removed, not closed
    game.RunFrames(1);
    EXPECT_EQ(gui->GetRefs().dialogsHolder->ChildCount(), 0u);

    gui->ToggleDebugDialog();
    game.RunFrames(1);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_NE(dynamic_cast<DebugDialogLoader*>(Dialogs()[0]), nullptr);
    gui->ToggleDebugDialog();
    game.RunFrames(1);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(GUIManagerTest, CleanDialogsHolderClosesEveryDialogWithItsAnimation)
{
    auto* a = gui->LoadMsgDialog("a");
    auto* b = gui->LoadMsgDialog("b");
    gui->CleanDialogsHolder();
    EXPECT_TRUE(a->IsClosed());
    EXPECT_TRUE(b->IsClosed());
    game.RunFrames(1);
    EXPECT_EQ(gui->GetRefs().dialogsHolder->ChildCount(), 2u); // still popping out
    Settle();
    EXPECT_EQ(gui->GetRefs().dialogsHolder->ChildCount(), 0u);
}

TEST_F(GUIManagerTest, OverlayButtonsWorkThroughTapsUnlessLockedOrCovered)
{
    g_backs = 0;
    auto connection = AppActions::Back().Connect(engine::Delegate<void()>::Bind(&CountBack));
    const int& backs = g_backs;
    Tap(gui->BackBtn);
    EXPECT_EQ(backs, 1);
    // The bottom bar's back arrow, where the top bar is out of view: shown on request, the same key.
    EXPECT_FALSE(gui->BotBackBtn->GetGameObject()->IsActiveSelf());
    // The bottom back button can be tapped only while its bar is active too, so the bar is
    // switched on first.
    gui->BotMenu->SetActive(true);
    gui->ShowBottomBack(true);
    Tap(gui->BotBackBtn);
    EXPECT_EQ(backs, 2);
    gui->ShowBottomBack(false);
    EXPECT_FALSE(gui->BotBackBtn->GetGameObject()->IsActiveInHierarchy());
    gui->BotMenu->SetActive(false);

    // A tap made under the lock is dropped, not kept for later: after Unlock, one new tap leaves
    // exactly one dialog.
    gui->Lock();
    Tap(gui->GetRefs().settingsBtn);
    EXPECT_TRUE(Dialogs().empty());
    gui->Unlock();

    Tap(gui->GetRefs().settingsBtn);
    ASSERT_EQ(Dialogs().size(), 1u);
    auto* settings = dynamic_cast<SettingsDialogLoader*>(Dialogs()[0]);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->GetRefs().quitBtn->GetGameObject()->IsActiveSelf());

    // The dialog's dimmed background keeps the bar below from taps.
    Tap(gui->BackBtn);
    EXPECT_EQ(backs, 2);
}

TEST_F(GUIManagerTest, ADialogOpenedWhileLockedAnswersTapsWhileTheBarStaysLocked)
{
    g_backs = 0;
    auto connection = AppActions::Back().Connect(engine::Delegate<void()>::Bind(&CountBack));
    gui->Lock();
    MessageDialogLoader* msg = gui->LoadMsgDialog("out of date");
    ASSERT_NE(msg, nullptr);
    Settle();
    Tap(msg->GetFrame().closeBtn);
    EXPECT_TRUE(msg->IsClosed());
    Settle();
    EXPECT_TRUE(Dialogs().empty());

    // Closing the dialog does not release the lock taken before it opened, so the bar still
    // ignores this tap.
    Tap(gui->BackBtn);
    EXPECT_EQ(g_backs, 0);
    EXPECT_TRUE(gui->IsLocked());
}

// Overlapping users share a single flag, so the first Unlock frees input for all of them, however
// many Lock calls came before.
TEST_F(GUIManagerTest, LockIsOneSwitchNotACounter)
{
    gui->Lock();
    gui->Lock();
    gui->Unlock();
    EXPECT_FALSE(gui->IsLocked());
}

TEST_F(GUIManagerTest, TopBarMovesInRealTimeWhileAFadeFollowsTheGameClock)
{
    // A move to where the bar already stands takes no lock.
    gui->MoveTopDown(); // already in view
    EXPECT_FALSE(gui->IsLocked());

    app->Pause();
    gui->MoveTopUp();
    EXPECT_TRUE(gui->IsLocked());
    game.Advance(0.6);
    EXPECT_EQ(gui->Top->GetRectTransform()->anchoredPosition, gui->StartTopPos());
    EXPECT_FALSE(gui->IsLocked());

    // The game is still paused, so a full second leaves the fade at its start: object switched on,
    // alpha near zero, lock held. Only after Resume does it run to full alpha and unlock.
    gui->StartCoroutine(gui->IEDoFade(true));
    game.Advance(1.0);
    EXPECT_TRUE(gui->GetRefs().transitionCG->GetGameObject()->IsActiveSelf());
    EXPECT_LT(gui->GetRefs().transitionCG->alpha, 0.01f);
    EXPECT_TRUE(gui->IsLocked());
    app->Resume();
    game.Advance(0.6);
    EXPECT_FLOAT_EQ(gui->GetRefs().transitionCG->alpha, 1.f);
    EXPECT_FALSE(gui->IsLocked());

    gui->StartCoroutine(gui->IEDoFade(false));
    game.Advance(0.6);
    // Fading out ends by switching the object off, not just by making it clear.
    EXPECT_FALSE(gui->GetRefs().transitionCG->GetGameObject()->IsActiveSelf());

    gui->MoveTopDown();
    game.Advance(1.1);
    EXPECT_EQ(gui->Top->GetRectTransform()->anchoredPosition, gui->EndTopPos());
}

TEST_F(GUIManagerTest, MovingNothingLogsAndReleasesTheLock)
{
    gui->StartCoroutine(gui->IEMoveObj(nullptr, {0, 0}, 1.f));
    game.RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[IEMoveObj] rt == null"));
    EXPECT_FALSE(gui->IsLocked());
}

TEST_F(GUIManagerTest, AMoveStoppedHalfwayDoesNotLeaveInputLocked)
{
    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", gui->GetGameObject());
    gui->StartCoroutine(gui->IEMoveObj(panel, {500, 0}, 2.f));
    game.RunFrames(3);
    EXPECT_TRUE(gui->IsLocked());
    // Stopping the coroutine means the rest of its body never runs, so the lock must be given back
    // by the stop itself. Otherwise input would stay locked for good.
    gui->StopAllCoroutines();
    EXPECT_FALSE(gui->IsLocked());
}

TEST_F(GUIManagerTest, CupUpdatesCountOnScreenAndBadTextIsLeftAlone)
{
    // The count starts from the number on screen, here 5, and runs to the stored cup value. At 0.2
    // s the text has moved on from 5, and by 0.7 s it has arrived.
    gui->GetRefs().cupText->SetText("5");
    AppActions::UpdateCup().Raise();
    game.Advance(0.2);
    EXPECT_NE(gui->GetRefs().cupText->GetText(), "5"); // counting
    game.Advance(0.5);
    EXPECT_EQ(gui->GetRefs().cupText->GetText(), std::to_string(modes->GetCup()));

    // The start value is parsed from the text, so a word gives no number: the error is logged and
    // the label keeps its content.
    gui->GetRefs().cupText->SetText("many");
    AppActions::UpdateCup().Raise();
    game.Advance(0.7);
    EXPECT_EQ(gui->GetRefs().cupText->GetText(), "many");
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[ChangeIntegerEffect] textComp.text has wrong value"));

    gui->ChangeIntegerEffect(nullptr, 1, 1.f);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[ChangeIntegerEffect] textComp == null"));
}

TEST_F(GUIManagerTest, CoinUpdatesLeaveTheHiddenCoinTextAsItIs)
{
    const std::string before = gui->GetRefs().coinText->GetText();
    modes->IncreaseCoin(250);
    // This wait is longer than the cup's whole count, so a running coin count would show by now.
    game.Advance(1.2);
    EXPECT_EQ(gui->GetRefs().coinText->GetText(), before);
}

TEST_F(GUIManagerTest, DebugButtonAppearsOnRequestAndTogglesThePanel)
{
    gui->BotMenu->SetActive(true); // its bar, as every menu screen shows it
    gui->EnableDebugModeBtn();
    game.RunFrames(1);
    Tap(gui->GetRefs().debugBtn);
    game.RunFrames(1);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_NE(dynamic_cast<DebugDialogLoader*>(Dialogs()[0]), nullptr);
}

} // namespace
