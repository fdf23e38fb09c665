/*
 * Drives the settings dialog by taps, holds and typed text, and checks its effects on stored
 * settings, language, game speed, match state and the debug button. Tests open the dialog through
 * Open, which runs a frame before handing it over, and then act through the event system as a
 * player would. Stored settings and AppSettings are shared beyond the dialog, so tests read
 * results back from there, and those that install other AppSettings put the saved ones back at the
 * end.
 */
#include "ScreensFixture.h"

#include "base/AppActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "persistence/AppSettings.h"
#include "persistence/LocalData.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/HomeSMLoader.h"
#include "screens/SettingsDialogLoader.h"

namespace {

using namespace App;
using screens_test::ScreensFixture;

// Lives at file scope because the delegate is bound to a plain function, which can't capture a
// local. A test has to reset it before counting.
int g_musicChanges = 0;
void CountMusic() { ++g_musicChanges; }

class SettingsDialogTest : public ScreensFixture {
protected:
    SettingsDialogLoader* Open(bool inGame)
    {
        SettingsDialogLoader* dialog = gui->LoadSettingsDialog(inGame);
        game.RunFrames(1);
        return dialog;
    }
    // Reads the rectangle as last laid out. Unlike the fixture's Tap it does not update the
    // layout, so the dialog should have been through Open first.
    glm::vec2 HiddenAreaCentre(SettingsDialogLoader* dialog)
    {
        engine::GameObject* area = dialog->GetRefs().hiddenBtn->GetGameObject();
        const engine::UiRect r = engine::Canvas::Of(*area)->ScreenRect(*area);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Presses and releases at the same point and runs no frame after the release, so a caller sees
    // the state exactly as the release left it.
    void Hold(SettingsDialogLoader* dialog, double seconds)
    {
        const glm::vec2 at = HiddenAreaCentre(dialog);
        Events().PointerDown(at);
        game.Advance(seconds);
        Events().PointerUp(at);
    }
};

TEST_F(SettingsDialogTest, SwitchesFlipTheStoredSettingsAndTheirLabels)
{
    SettingsDialogLoader* dialog = Open(false);
    EXPECT_EQ(dialog->GetRefs().musicBtnText->GetText(), "MUSIC: ON");
    EXPECT_EQ(dialog->GetRefs().soundBtnText->GetText(), "SOUND: ON");
    // Reset after the dialog is open, so that only changes caused by the tap below are counted.
    g_musicChanges = 0;
    auto connection = AppActions::ChangeMusicVol().Connect(engine::Delegate<void()>::Bind(&CountMusic));

    Tap(dialog->GetRefs().musicBtn);
    EXPECT_FALSE(LocalData::IsMusicOn().GetBool());
    EXPECT_EQ(dialog->GetRefs().musicBtnText->GetText(), "MUSIC: OFF");
    EXPECT_EQ(g_musicChanges, 1);
    // Two taps go from on to off and back to on, which shows that the switch flips the stored
    // value and does not merely turn it off.
    Tap(dialog->GetRefs().soundBtn);
    Tap(dialog->GetRefs().soundBtn);
    EXPECT_TRUE(LocalData::IsSoundOn().GetBool());
    EXPECT_EQ(dialog->GetRefs().soundBtnText->GetText(), "SOUND: ON");

    // A newly opened dialog has to take its label from the stored setting, so the music switched
    // off above must still read OFF.
    dialog->Close();
    Settle();
    EXPECT_EQ(Open(false)->GetRefs().musicBtnText->GetText(), "MUSIC: OFF");
}

// The language button steps through the shipped languages; each press puts
// every open label in the new language at once and stores the choice.
TEST_F(SettingsDialogTest, TheLanguageButtonSwitchesEveryOpenScreenAtOnceAndIsStored)
{
    // The home screen is created while the language is still English. Its labels can then turn
    // Spanish only by being refreshed in place, not by being built anew.
    engine::GameObject* home = HomeSMLoader::CreateTemplate(gui->GetGameObject());
    auto* homeScreen = home->GetComponent<HomeSMLoader>();
    gui->SetTitleText();
    SettingsDialogLoader* dialog = Open(false);
    EXPECT_EQ(dialog->GetRefs().languageBtnText->GetText(), "LANGUAGE: English");
    EXPECT_EQ(homeScreen->GetRefs().playRRBtnText->GetText(), "LEAGUES");

    Tap(dialog->GetRefs().languageBtn);
    EXPECT_EQ(LanguageManager::Ins()->CurLanguageType(), LanguageManager::LanguageType::German);
    Tap(dialog->GetRefs().languageBtn);
    EXPECT_EQ(LanguageManager::Ins()->CurLanguageType(), LanguageManager::LanguageType::Spanish);
    // The choice is stored as the language's name, not as a number.
    EXPECT_EQ(LocalData::PickedLanguageType().GetString(), "Spanish");

    EXPECT_EQ(dialog->GetRefs().languageBtnText->GetText(), "IDIOMA: Español");
    EXPECT_EQ(dialog->GetRefs().titleText->GetText(), "AJUSTES");
    EXPECT_EQ(dialog->GetRefs().closeBtnText->GetText(), "CERRAR");
    EXPECT_EQ(dialog->GetRefs().musicBtnText->GetText(), "MÚSICA: SÍ");
    EXPECT_EQ(dialog->GetRefs().privacyBtnText->GetText(), "Política de privacidad");
    EXPECT_EQ(homeScreen->GetRefs().playRRBtnText->GetText(), "LIGAS");
    EXPECT_EQ(homeScreen->GetRefs().playGKBtnText->GetText(), "COPAS");
    EXPECT_EQ(gui->GetRefs().title2Text->GetText(), "COPA DE PENALTIS 2020");

    // After the last language comes the first again.
    for (int i = 0; i < 4; ++i)
        Tap(dialog->GetRefs().languageBtn);
    // Two taps led from English to Spanish and four more make six in all, after which the cycle
    // must stand at English again. Adding a language to the cycle changes the number of taps
    // needed here.
    EXPECT_EQ(LanguageManager::Ins()->CurLanguageType(), LanguageManager::LanguageType::English);
    EXPECT_EQ(homeScreen->GetRefs().playRRBtnText->GetText(), "LEAGUES");
}

TEST_F(SettingsDialogTest, InGameItPausesShowsQuitAndResumeAndClosingResumes)
{
    // The same dialog opened from the menu comes first as the contrast: no quit button, a plain
    // close label and time at full speed.
    SettingsDialogLoader* fromMenu = Open(false);
    EXPECT_FALSE(fromMenu->GetRefs().quitBtn->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(fromMenu->GetRefs().closeBtnText->GetText(), "CLOSE");
    EXPECT_EQ(fromMenu->GetRefs().titleText->GetText(), "SETTINGS");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    gui->CleanDialogsHolder();
    Settle();

    // The flow is put into the match state before the dialog opens, as it would be when a player
    // pauses.
    flow->SetCSM(SMManager::SM::Match);
    SettingsDialogLoader* dialog = Open(true);
    EXPECT_TRUE(dialog->GetRefs().quitBtn->GetGameObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), AppManager::PAUSED_TIME_SCALE);
    // The pause screen's first button resumes (the back key presses it too).
    EXPECT_EQ(dialog->GetRefs().closeBtnText->GetText(), "RESUME");
    // Sibling order is compared, not position: if the title has index 2, the resume button must
    // have index 3, with nothing in between.
    EXPECT_EQ(dialog->GetFrame().closeBtn->GetGameObject()->SiblingIndex(), dialog->GetRefs().titleText->GetGameObject()->SiblingIndex() + 1);
    Tap(dialog->GetFrame().closeBtn);
    // No frame runs between the tap and these checks, so speed and closed state must change within
    // the tap itself, before any closing animation.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(dialog->IsClosed());
}

TEST_F(SettingsDialogTest, CancellingTheQuitLeavesTheSettingsOpenWithTheMatchStillPaused)
{
    flow->SetCSM(SMManager::SM::Match);
    SettingsDialogLoader* dialog = Open(true);
    Tap(dialog->GetRefs().quitBtn);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), AppManager::PAUSED_TIME_SCALE) << "the match ran on behind the question";
    // The list is in opening order, so the settings stay at index 0 and the question lies above
    // them at index 1.
    ASSERT_EQ(Dialogs().size(), 2u);
    auto* confirm = dynamic_cast<ConfirmDialogLoader*>(Dialogs()[1]);
    ASSERT_NE(confirm, nullptr);
    // On the question, the frame's close button is the way to say no.
    Tap(confirm->GetFrame().closeBtn);
    Settle();
    EXPECT_EQ(Dialogs(), std::vector<DialogLoader*>{dialog});
    // The quit routine writes this tag to the log, so its absence, together with the unchanged
    // match state, shows that the routine never started.
    EXPECT_FALSE(log.Contains("[IEConfirmQuitMatch]"));
    EXPECT_EQ(flow->CSM(), SMManager::SM::Match);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), AppManager::PAUSED_TIME_SCALE);
    Tap(dialog->GetFrame().closeBtn);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(SettingsDialogTest, ConfirmingTheQuitEndsTheMatchAndClosesTheSettings)
{
    flow->SetCSM(SMManager::SM::Match);
    SettingsDialogLoader* dialog = Open(true);
    Tap(dialog->GetRefs().quitBtn);
    game.RunFrames(1);
    auto* confirm = dynamic_cast<ConfirmDialogLoader*>(Dialogs().back());
    ASSERT_NE(confirm, nullptr);
    Tap(confirm->GetRefs().yesBtn);
    // Confirming starts work that runs over frames, so the log, the state and the speed are read
    // only after two of them.
    game.RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Info, "[IEConfirmQuitMatch]"));
    EXPECT_EQ(flow->CSM(), SMManager::SM::Endmatch);
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f) << "the end of the match runs on the game clock";
}

// Two holds of 4.9 s add up to 9.8 s, well past the limit, so the field would appear if the time
// were carried over from one hold to the next.
TEST_F(SettingsDialogTest, HoldingTheHiddenAreaFiveSecondsRevealsTheCodeField)
{
    SettingsDialogLoader* dialog = Open(false);
    EXPECT_FALSE(dialog->IsHiddenInputFieldShown());

    Hold(dialog, 4.9);
    EXPECT_FALSE(dialog->IsHiddenInputFieldShown());
    EXPECT_FLOAT_EQ(dialog->HiddenBtnDownTime(), 0.f); // the release reset it
    Hold(dialog, 4.9);                                 // a new hold starts again from zero
    EXPECT_FALSE(dialog->IsHiddenInputFieldShown());

    // Pressed by hand instead of through Hold, because the checks have to run while the pointer is
    // still down: the field appears when the time is up, not on release. The extra 0.05 s covers
    // the frame on which the limit is crossed.
    const glm::vec2 at = HiddenAreaCentre(dialog);
    Events().PointerDown(at);
    game.Advance(5.05);
    EXPECT_TRUE(dialog->IsHiddenInputFieldShown());
    EXPECT_TRUE(dialog->GetRefs().hiddenInputField->IsFocused());
    EXPECT_TRUE(Events().IsKeyboardRequested());
    // Revealing the field ends the hold by itself, before the pointer is lifted.
    EXPECT_FALSE(dialog->IsHiddenBtnDown());
    Events().PointerUp(at);
}

TEST_F(SettingsDialogTest, DuringAPausedMatchTheHoldCountsGameTimeAndNeverGetsThere)
{
    flow->SetCSM(SMManager::SM::Match);
    SettingsDialogLoader* dialog = Open(true);
    const glm::vec2 at = HiddenAreaCentre(dialog);
    Events().PointerDown(at);
    game.Advance(8.0);
    EXPECT_FALSE(dialog->IsHiddenInputFieldShown());
    // Eight real seconds must count as less than 0.01 s of hold, so the paused time scale has to
    // stay below 0.00125 for this to pass.
    EXPECT_LT(dialog->HiddenBtnDownTime(), 0.01f);
    Events().PointerUp(at);
}

TEST_F(SettingsDialogTest, OnlyTheExactCodeShowsTheDebugButtonAndItIsNeverLogged)
{
    SettingsDialogLoader* dialog = Open(false);
    const glm::vec2 at = HiddenAreaCentre(dialog);
    Events().PointerDown(at);
    game.Advance(5.05);
    Events().PointerUp(at);
    ASSERT_TRUE(dialog->GetRefs().hiddenInputField->IsFocused());

    // The wrong entries differ in case, lack the last character or have one too many. Each arrives
    // in a single call, so the longer one never leaves the exact code in the field on a frame in
    // between.
    for (const char* wrong : {"VWP902731", "vwp90273", "vwp9027311"}) {
        Events().TextInput(wrong);
        game.RunFrames(2);
        EXPECT_TRUE(dialog->IsHiddenInputFieldShown()) << wrong;
        EXPECT_FALSE(gui->GetRefs().debugBtn->GetGameObject()->IsActiveSelf()) << wrong;
        // One Backspace for each character typed empties the field again, so the next entry does
        // not join on to this one.
        for (size_t i = 0; i < std::string(wrong).size(); ++i)
            Events().Backspace();
    }
    // The code arrives in two pieces with a frame between, so it is the field's whole content that
    // must match, not a single input event.
    Events().TextInput("vwp90273");
    game.RunFrames(1);
    Events().TextInput("1");
    game.RunFrames(1);
    EXPECT_TRUE(gui->GetRefs().debugBtn->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(dialog->IsHiddenInputFieldShown());
    // The accepted text is also cleared, so it does not reappear when the field is shown again.
    EXPECT_EQ(dialog->GetRefs().hiddenInputField->GetText(), "");
    EXPECT_FALSE(log.Contains("vwp902731"));
}

TEST_F(SettingsDialogTest, TheAccessCodeIsASetting)
{
    const AppSettings saved = AppSettings::Current();
    AppSettings settings = saved;
    settings.debugAccessCode = "abc123456";
    // Installed before the dialog opens, so that the whole test runs under the changed setting.
    AppSettings::Install(settings);
    SettingsDialogLoader* dialog = Open(false);
    const glm::vec2 at = HiddenAreaCentre(dialog);
    Events().PointerDown(at);
    game.Advance(5.05);
    Events().PointerUp(at);
    // The code that the previous test accepts must now do nothing. The nine Backspaces below
    // remove its nine characters before the new one is typed.
    Events().TextInput("vwp902731");
    game.RunFrames(1);
    EXPECT_FALSE(gui->GetRefs().debugBtn->GetGameObject()->IsActiveSelf());
    for (int i = 0; i < 9; ++i)
        Events().Backspace();
    Events().TextInput("abc123456");
    game.RunFrames(1);
    EXPECT_TRUE(gui->GetRefs().debugBtn->GetGameObject()->IsActiveSelf());
    // AppSettings outlives the dialog, so the saved copy goes back for later tests. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    AppSettings::Install(saved);
}

TEST_F(SettingsDialogTest, OnlyWebAddressesReachTheBrowser)
{
    const AppSettings saved = AppSettings::Current();
    AppSettings settings = saved;
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme decides: http and https are passed on, while file, javascript and an empty
    // address must open nothing.
    const Case cases[] = {
        {"https://vantaro.studio/privacy", true},
        {"http://example.org/p", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    SettingsDialogLoader* dialog = Open(false);
    for (const Case& c : cases) {
        openedUrls.clear();
        settings.privacyUrl = c.url;
        // Settings change while one dialog stays open, so the button has to read the address at
        // the moment it is pressed, not when the dialog was built.
        AppSettings::Install(settings);
        Tap(dialog->GetRefs().privacyBtn);
        // The fixture's opener records addresses instead of starting a browser. The list is
        // cleared for each case, so its size is 1 or 0 for this tap alone.
        EXPECT_EQ(openedUrls.size(), c.opened ? 1u : 0u) << c.url;
    }
    AppSettings::Install(saved);
}

} // namespace
