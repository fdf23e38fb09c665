/*
 * Drives the debug dialog with taps and typed text, and checks what it shows against what it
 * stores in LocalData. Each test gets its dialog from Open and taps rows of the scrolled list
 * through TapInList, while the tab buttons are tapped directly. The stored values outlast a
 * dialog, so several tests call Open again to see that a new dialog reads them back.
 */
#include "ScreensFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "persistence/LocalData.h"

#include <functional>
#include "screens/DebugDialogLoader.h"

namespace {

using namespace App;
using screens_test::ScreensFixture;

class DebugDialogTest : public ScreensFixture {
protected:
    // The toggle closes a dialog that is up and opens one when none is, so an open dialog is first
    // toggled away and the result is a newly loaded one. Treat pointers from an earlier Open as
    // stale after this. Gives null, with a failed expectation, if the newest dialog is of another
    // type.
    DebugDialogLoader* Open()
    {
        if (!Dialogs().empty()) {
            gui->ToggleDebugDialog();
            game.RunFrames(1);
        }
        gui->ToggleDebugDialog();
        game.RunFrames(2);
        auto* dialog = Dialogs().empty() ? nullptr : dynamic_cast<DebugDialogLoader*>(Dialogs().back());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Brings a row of the scrolled list into view, then taps it.
    template <class C>
    void TapInList(const engine::Ref<C>& control)
    {
        engine::ScrollRect* scroll = control->GetGameObject()->template GetComponentInParent<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        engine::Canvas* canvas = engine::Canvas::Of(*scroll->GetGameObject());
        // The rectangles below are read from the layout, so it has to be up to date first.
        canvas->UpdateLayout();
        const engine::UiRect view = canvas->ScreenRect(*scroll->GetGameObject());
        const engine::UiRect row = canvas->ScreenRect(*control->GetGameObject());
        // Screen y grows downwards. With the view's top at 100 and the row's at 700, the offset
        // grows by 600, which brings the row up to the view's top edge.
        scroll->SetScrollOffset(scroll->ScrollOffset() + (row.y - view.y));
        Tap(control);
    }
};

TEST_F(DebugDialogTest, EverySwitchFlipsItsStoredFieldAndLabel)
{
    DebugDialogLoader* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetRefs().titleText->GetText(), "v" + std::string(AppManager::ApplicationVersion()));

    struct Case {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> label;
        std::function<bool()> stored;
        std::string format;
    };
    const Case cases[] = {
        {d->GetRefs().simLeagueBtn, d->GetRefs().simLeagueBtnText, [] { return LocalData::Debug_IsLeagueSimulated().GetBool(); }, "Is tournament simulated: "},
        {d->GetRefs().simMatchBtn, d->GetRefs().simMatchBtnText, [] { return LocalData::Debug_IsMatchSimulated().GetBool(); }, "Is match simulated: "},
        {d->GetRefs().smartKeeperBtn, d->GetRefs().smartKeeperBtnText, [] { return LocalData::Debug_IsKeeperNeverStupid().GetBool(); }, "Smart keeper?: "},
        {d->GetRefs().isQuickMatchEnableBtn, d->GetRefs().isQuickMatchEnableBtnText, [] { return LocalData::Debug_IsQuickMatchEnable().GetBool(); },
         "Is quick match enable?: "},
        {d->GetRefs().canSeeFakeBallBtn, d->GetRefs().canSeeFakeBallBtnText, [] { return LocalData::Debug_CanSeeFakeBall().GetBool(); }, "Can see fake ball?: "},
        {d->GetRefs().canSeeHintBtn, d->GetRefs().canSeeHintBtnText, [] { return LocalData::IsHintEnabled().GetBool(); }, "Can see hint?: "},
    };
    // Each switch has to start at NO, so one tap must take both the stored field and the label to
    // yes.
    for (const Case& c : cases) {
        EXPECT_EQ(c.label->GetText(), c.format + "NO");
        TapInList(c.button);
        EXPECT_TRUE(c.stored()) << c.format;
        EXPECT_EQ(c.label->GetText(), c.format + "YES");
    }

    // Stored: a new dialog reads them back.
    DebugDialogLoader* again = Open();
    EXPECT_EQ(again->GetRefs().smartKeeperBtnText->GetText(), "Smart keeper?: YES");
    EXPECT_EQ(again->GetRefs().canSeeHintBtnText->GetText(), "Can see hint?: YES");
    // The new dialog's tap must turn the stored yes into no, not merely set it again.
    TapInList(again->GetRefs().canSeeHintBtn);
    EXPECT_FALSE(LocalData::IsHintEnabled().GetBool());
}

TEST_F(DebugDialogTest, ResultOptionsShowOnlyWhileMatchesAreSimulated)
{
    DebugDialogLoader* d = Open();
    EXPECT_FALSE(d->GetRefs().matchSimulationGroup->IsActiveSelf());
    TapInList(d->GetRefs().simMatchBtn);
    EXPECT_TRUE(d->GetRefs().matchSimulationGroup->IsActiveSelf());
    TapInList(d->GetRefs().simMatchBtn);
    EXPECT_FALSE(d->GetRefs().matchSimulationGroup->IsActiveSelf());
}

TEST_F(DebugDialogTest, TheResultToggleChangedLastDecidesEvenWhenSwitchedOff)
{
    // Set before Open, so that the new dialog shows the result options from the start and they can
    // be tapped.
    LocalData::Debug_IsMatchSimulated().SetValue(true);
    DebugDialogLoader* d = Open();
    // The order is win, draw, lose, other result. At most one of the four is expected to be true
    // after each tap.
    auto fields = [] {
        return std::vector<bool>{LocalData::Debug_IsUserAlwaysWin().GetBool(), LocalData::Debug_IsUserAlwaysDraw().GetBool(),
                                 LocalData::Debug_IsUserAlwaysLose().GetBool(), LocalData::Debug_IsUsingOtherResult().GetBool()};
    };
    TapInList(d->GetRefs().winTgl);
    EXPECT_EQ(fields(), (std::vector<bool>{true, false, false, false}));
    TapInList(d->GetRefs().loseTgl);
    EXPECT_EQ(fields(), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(d->GetRefs().winTgl->IsOn());
    TapInList(d->GetRefs().loseTgl); // switched off, still the one that counts
    EXPECT_EQ(fields(), (std::vector<bool>{false, false, true, false}));
    // Reset is the way back to no forced result, since switching a toggle off leaves its field
    // set.
    TapInList(d->GetRefs().resetTgl);
    EXPECT_EQ(fields(), (std::vector<bool>{false, false, false, false}));

    TapInList(d->GetRefs().customTgl);
    EXPECT_TRUE(Open()->GetRefs().customTgl->IsOn());
}

TEST_F(DebugDialogTest, CustomScoreIsStoredAndRefillsTheFields)
{
    LocalData::Debug_IsMatchSimulated().SetValue(true);
    DebugDialogLoader* d = Open();
    EXPECT_EQ(d->GetRefs().myCustomGoalCountInputField->GetText(), "");
    // The tap gives the field the focus, and the text sent next goes to the focused field.
    TapInList(d->GetRefs().myCustomGoalCountInputField);
    Events().TextInput("2a");
    TapInList(d->GetRefs().oppoCustomGoalCountInputField);
    Events().TextInput("1");
    TapInList(d->GetRefs().saveCustomGoalCountBtn);
    // The letter of "2a" is dropped. Both counts are stored as one string, the user's goals first.
    EXPECT_EQ(LocalData::Debug_IsUsingOtherResultDetail().GetString(), "2,1");

    DebugDialogLoader* again = Open();
    EXPECT_EQ(again->GetRefs().myCustomGoalCountInputField->GetText(), "2");
    EXPECT_EQ(again->GetRefs().oppoCustomGoalCountInputField->GetText(), "1");
}

TEST_F(DebugDialogTest, ReopensOnTheTabShownLast)
{
    DebugDialogLoader* d = Open();
    EXPECT_TRUE(d->GetRefs().defaultScrollRect->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(d->GetRefs().adScrollRect->GetGameObject()->IsActiveSelf());
    // The tab buttons are tapped without scrolling, as they are not rows of a list.
    Tap(d->GetRefs().adTabBtn);
    EXPECT_EQ(LocalData::Debug::DebugDialogLoader_LastTab().GetInt(), 1);
    EXPECT_EQ(d->GetRefs().adTabBtnText->color, DebugDialogLoader::TAB_ON);
    EXPECT_EQ(d->GetRefs().defaultTabBtnText->color, engine::Color::Black());

    DebugDialogLoader* again = Open();
    EXPECT_FALSE(again->GetRefs().defaultScrollRect->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(again->GetRefs().adScrollRect->GetGameObject()->IsActiveSelf());

    again->SwitchTab(7); // no such tab: the view stays, the value is stored
    EXPECT_TRUE(again->GetRefs().adScrollRect->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(LocalData::Debug::DebugDialogLoader_LastTab().GetInt(), 7);
}

TEST_F(DebugDialogTest, UnlockAllAndRestartRestartTheApplication)
{
    DebugDialogLoader* d = Open();
    TapInList(d->GetRefs().isAllLeaguesUnlockedBtn);
    EXPECT_TRUE(LocalData::Debug::IsAllLeaguesUnlocked().GetBool());
    // The log is not cleared in between, so the count goes from 1 to 2 as each button restarts
    // once.
    EXPECT_EQ(log.Count("[Restart]"), 1);
    TapInList(d->GetRefs().restartBtn);
    EXPECT_EQ(log.Count("[Restart]"), 2);
}

TEST_F(DebugDialogTest, CoinGrantTakesOnlyWholeNumbersThatKeepTheBalanceInRange)
{
    // The rows share one balance and depend on their order. After 250 is granted, -300 would give
    // -50 and is refused, while -50 gives 200. Adding 2147483647 to that 200 would pass the int32
    // limit, so it is refused too. An empty field changes nothing and logs no warning.
    struct Case {
        const char* typed;
        int32_t balanceAfter;
        bool refusedInLog;
    };
    // Typed straight into the field: the field's own filter is not the only guard.
    const Case cases[] = {
        {"250", 250, false},   {"", 250, false},          {"abc", 250, true},
        {"12x", 250, true},    {"+5", 250, true},         {"99999999999", 250, true},
        {"-300", 250, true},   {"-50", 200, false},       {"2147483647", 200, true},
        {" 7", 200, true},
    };
    DebugDialogLoader* d = Open();
    for (const Case& c : cases) {
        // Cleared for each row, so that a warning found below belongs to this row's text.
        log.Clear();
        d->GetRefs().coinInputField->SetText(c.typed);
        TapInList(d->GetRefs().coinBtn);
        EXPECT_EQ(Single::ModeManager::Coin(), c.balanceAfter) << c.typed;
        EXPECT_EQ(log.Contains(engine::LogPriority::Warning, "[AddCoin]"), c.refusedInLog) << c.typed;
    }
}

TEST_F(DebugDialogTest, ListScrollsByDragToItsLastRow)
{
    DebugDialogLoader* d = Open();
    engine::ScrollRect* scroll = d->GetRefs().defaultScrollRect.Get();
    engine::Canvas* canvas = engine::Canvas::Of(*scroll->GetGameObject());
    canvas->UpdateLayout();
    // Without anything to scroll, the check of the end position would prove nothing.
    ASSERT_GT(scroll->ScrollRange(), 0.f);
    const engine::UiRect view = canvas->ScreenRect(*scroll->GetGameObject());
    // Starts 20 above the view's lower edge, so the press lands inside the list.
    const glm::vec2 from{view.x + view.width / 2, view.y + view.height - 20};
    Events().PointerDown(from);
    // Twenty steps of 200 move the pointer up by 4000 in all, meant to exceed the scroll range so
    // that the list stops at its end.
    for (int i = 1; i <= 20; ++i)
        Events().PointerMove(from - glm::vec2(0, 200.f * i));
    Events().PointerUp(from - glm::vec2(0, 4000));
    // A normalized position of 0 is the bottom of the list.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.f);
    // A plain Tap on purpose: TapInList would scroll by itself and hide a drag that fell short.
    Tap(d->GetRefs().isAllLeaguesUnlockedBtn);
    EXPECT_TRUE(LocalData::Debug::IsAllLeaguesUnlocked().GetBool());
}

} // namespace
