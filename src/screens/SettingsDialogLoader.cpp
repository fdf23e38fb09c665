/*
 * Connects the dialog's buttons to the stored settings, and pauses a running match as soon as the
 * dialog wakes. Awake binds the texts and adds the listeners, while Init sets what depends on
 * being in game and starts the show animation. Quitting is a coroutine that waits for the answer
 * of a second dialog before it ends the match and closes this one. The pointer handlers and Update
 * share the hold flag and its timer: the handlers set and clear them, Update counts the time and
 * then watches the text typed into the revealed field.
 */
#include "screens/SettingsDialogLoader.h"

#include "base/AppActions.h"
#include "base/AppControl.h"
#include "base/Debug.h"
#include "base/ScreenFlow.h"
#include "common/ConstantTime.h"
#include "common/LanguageManager.h"
#include "common/LocalText.h"
#include "common/TextFormat.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"
#include "persistence/AppSettings.h"
#include "persistence/LocalData.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/DialogTexts.h"
#include "screens/GUIManager.h"
#include "screens/UiStyle.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace App {
namespace {

// Also false when there is no ScreenFlow, so the dialog can open without one and then pauses
// nothing.
bool InMatch()
{
    const ScreenFlow* flow = ScreenFlow::Find();
    return flow && flow->CSM() == ScreenFlow::SM::Match;
}
} // namespace

void SettingsDialogLoader::Awake()
{
    DialogLoader::Awake();
    // The pause depends on the flow's state at this moment, not on the `isInGame` flag that Init
    // gets.
    if (InMatch())
        if (AppControl* app = AppControl::Find())
            app->Pause();

    // A language without this text still gets a title, the English word.
    LocalText::Bind(_refs.titleText, [](const Language& l) {
        return l.SettingsDialogLoader_HeaderText.empty() ? std::string("Settings") : l.SettingsDialogLoader_HeaderText;
    });
    LocalText::Bind(_refs.closeBtnText, &Language::SettingsDialogLoader_CloseBtnText);
    LocalText::Bind(_refs.quitBtnText, &Language::SettingsDialogLoader_QuitBtnText);
    LocalText::Bind(_refs.privacyBtnText, &Language::SettingsDialogLoader_PrivacyBtnText);
    // The current language is read inside the function and not captured, so each evaluation names
    // the language in use then. Without a manager the label names English.
    LocalText::Bind(_refs.languageBtnText, [](const Language& l) {
        const LanguageManager* manager = LanguageManager::Ins();
        return FormatText(l.SettingsDialogLoader_LanguageBtnText,
                          LanguageManager::NativeName(manager ? manager->CurLanguageType() : LanguageManager::LanguageType::English));
    });

    if (engine::Button* music = _refs.musicBtn.Get())
        music->onClick.AddListener([this] {
            // The new value is stored before the action is raised, so a listener that reads the
            // setting finds the new state. The label is rebuilt last for the same reason.
            LocalData::IsMusicOn().SetValue(!LocalData::IsMusicOn().GetBool());
            AppActions::ChangeMusicVol().Raise();
            UpdateMusicBtn();
        });
    if (engine::Button* sound = _refs.soundBtn.Get())
        sound->onClick.AddListener([this] {
            LocalData::IsSoundOn().SetValue(!LocalData::IsSoundOn().GetBool());
            AppActions::ChangeSFXVol().Raise();
            UpdateSoundBtn();
        });
    if (engine::Button* language = _refs.languageBtn.Get())
        language->onClick.AddListener([this] { PickNextLanguage(); });
    if (engine::Button* privacy = _refs.privacyBtn.Get())
        privacy->onClick.AddListener([this] { OpenPrivacyPage(); });
    if (engine::Button* quit = _refs.quitBtn.Get())
        // The match stays paused while the question is up; quitting resumes it.
        quit->onClick.AddListener([this] { StartCoroutine(IEConfirmQuitMatch()); });

    SetupHiddenBtn();
    // Starts hidden whatever state the template left the field in; only a completed hold shows it.
    ShowHiddenInputField(false);
}

void SettingsDialogLoader::Init(bool isInGame)
{
    UpdateMusicBtn();
    UpdateSoundBtn();
    // The whole object is switched, not just the button component, so outside a match its label
    // goes too.
    if (engine::Button* quit = _refs.quitBtn.Get())
        quit->GetGameObject()->SetActive(isInGame);
    if (isInGame)
        ShowCloseAsResume();
    StartCoroutine(IEShow(true));
}

// Changes the look, label and place of the existing close button. Its click listener is left
// alone, so it goes on doing what the base dialog gave it to do.
void SettingsDialogLoader::ShowCloseAsResume()
{
    engine::Button* close = _frame.closeBtn.Get();
    if (!close)
        return;
    // A language without a resume text keeps the ordinary close text instead of showing an empty
    // button.
    LocalText::Bind(_refs.closeBtnText, [](const Language& l) {
        return l.SettingsDialogLoader_ResumeBtnText.empty() ? l.SettingsDialogLoader_CloseBtnText
                                                            : l.SettingsDialogLoader_ResumeBtnText;
    });
    if (auto* image = close->GetGameObject()->GetComponent<engine::Image>())
        image->color = UiStyle::Primary();
    // Right under the title: the first thing a paused player looks for.
    engine::GameObject* button = close->GetGameObject();
    // A sibling index counts within one parent, so the move is made only when title and button
    // share theirs. A title at index 0 sends the button to index 1.
    if (engine::GameObject* title = _refs.titleText ? _refs.titleText->GetGameObject() : nullptr; title && title->Parent() == button->Parent())
        button->SetSiblingIndex(title->SiblingIndex() + 1);
}

void SettingsDialogLoader::UpdateMusicBtn()
{
    // The on or off text is the pattern and the word for music is put into it, so each language
    // decides the word order. The setting is read when the text is made, not when it is bound.
    LocalText::Bind(_refs.musicBtnText, [](const Language& l) {
        return FormatText(LocalData::IsMusicOn().GetBool() ? l.SettingsDialogLoader_SwitchOnText : l.SettingsDialogLoader_SwitchOffText,
                          l.SettingsDialogLoader_MusicBtnText);
    });
}

void SettingsDialogLoader::UpdateSoundBtn()
{
    LocalText::Bind(_refs.soundBtnText, [](const Language& l) {
        return FormatText(LocalData::IsSoundOn().GetBool() ? l.SettingsDialogLoader_SwitchOnText : l.SettingsDialogLoader_SwitchOffText,
                          l.SettingsDialogLoader_SoundBtnText);
    });
}

void SettingsDialogLoader::PickNextLanguage()
{
    LanguageManager* manager = LanguageManager::Ins();
    if (!manager)
        return;
    const std::vector<LanguageManager::LanguageType>& all = LanguageManager::All();
    const auto at = std::find(all.begin(), all.end(), manager->CurLanguageType());
    // Wraps around: with three languages, index 0 leads to 1, and 2 leads back to 0. A current
    // language that is not in the list also leads to the first. The end test must come before
    // std::next, because stepping past the end is undefined.
    const auto next = at == all.end() || std::next(at) == all.end() ? all.begin() : std::next(at);
    Debug::Log("[PickNextLanguage] " + LanguageManager::GetName(*next), this);
    manager->ChangeLanguage(*next);
}

void SettingsDialogLoader::OpenPrivacyPage()
{
    const std::string url = AppSettings::Current().privacyUrl;
    // Only a web page may be handed to the system: a setting could name anything.
    if (!engine::Application::IsWebAddress(url)) {
        Debug::LogWarning("[OpenPrivacyPage] the privacy address is not an http or https address", this);
        return;
    }
    engine::Application::OpenURL(url);
}

engine::Task SettingsDialogLoader::IEConfirmQuitMatch()
{
    GUIManager* gui = GUIManager::Ins();
    ConfirmDialogLoader* confirm = gui ? gui->LoadConfirmDialog(DialogTexts().MsgDialog_QuitMatch) : nullptr;
    if (!confirm)
        co_return;
    // Held by Ref because the question can be destroyed while this coroutine waits. The Ref then
    // turns false, the loop ends, and the lost dialog counts as a no.
    engine::Ref<ConfirmDialogLoader> dialog(confirm);
    while (dialog && !dialog->IsClosed())
        co_await engine::NextFrame{};
    // A no leaves the settings open and the match as it was, still paused.
    if (!dialog || !dialog->IsConfirmed())
        co_return;
    Debug::Log("[IEConfirmQuitMatch]", this);
    if (AppControl* app = AppControl::Find())
        app->QuitMatch();
    Close();
}

// A button's click comes as one event, but a hold needs press and release separately, so a pointer
// trigger on the same object supplies both. One that is already there is reused.
void SettingsDialogLoader::SetupHiddenBtn()
{
    engine::Button* hidden = _refs.hiddenBtn.Get();
    if (!hidden)
        return;
    engine::GameObject* area = hidden->GetGameObject();
    engine::PointerTrigger* trigger = area->GetComponent<engine::PointerTrigger>();
    if (!trigger)
        trigger = area->AddComponent<engine::PointerTrigger>();
    trigger->onPointerDown.AddListener([this] { OnHiddenBtnDown(); });
    trigger->onPointerUp.AddListener([this] { OnHiddenBtnUp(); });
}

void SettingsDialogLoader::OnHiddenBtnDown() { _isHiddenBtnDown = true; }

// Letting go early throws the time away, so holds don't add up: three seconds and then another
// three reveal nothing.
void SettingsDialogLoader::OnHiddenBtnUp()
{
    _hiddenBtnDownTime = 0.f;
    _isHiddenBtnDown = false;
}

// The component must be enabled and the object active with all its parents, so a field inside a
// hidden dialog counts as not shown.
bool SettingsDialogLoader::IsHiddenInputFieldShown() const
{
    const engine::InputField* field = _refs.hiddenInputField.Get();
    return field && field->IsEnabled() && field->GetGameObject()->IsActiveInHierarchy();
}

void SettingsDialogLoader::ShowHiddenInputField(bool shown)
{
    engine::InputField* field = _refs.hiddenInputField.Get();
    if (!field)
        return;
    // Object and component are switched together, since IsHiddenInputFieldShown needs both.
    field->GetGameObject()->SetActive(shown);
    field->SetEnabled(shown);
}

void SettingsDialogLoader::Update()
{
    // Game time on purpose: during a paused match the hold practically never completes.
    if (_isHiddenBtnDown) {
        // Adds up frame by frame: at 60 frames a second the limit of 5 is reached after about 300
        // frames.
        _hiddenBtnDownTime += engine::Time::DeltaTime();
        if (_hiddenBtnDownTime >= HIDDEN_HOLD_SECONDS) {
            ShowHiddenInputField(true);
            if (engine::InputField* field = _refs.hiddenInputField.Get())
                field->ActivateInputField();
            // Ends the hold as a release would. A finger that stays down doesn't trigger it again;
            // the next count needs a new press.
            _hiddenBtnDownTime = 0.f;
            _isHiddenBtnDown = false;
        }
    }
    // Checked in every frame while the field shows, so the code takes effect on its last
    // character, with no enter key or button.
    if (IsHiddenInputFieldShown()) {
        engine::InputField* field = _refs.hiddenInputField.Get();
        // The code is a secret: compared without early exit, never logged.
        if (Legacy::ConstantTimeEquals(field->GetText(), AppSettings::Current().debugAccessCode)) {
            // Emptied before it is hidden, so the field is blank if another hold brings it back.
            field->SetText("");
            ShowHiddenInputField(false);
            if (GUIManager* gui = GUIManager::Ins())
                gui->EnableDebugModeBtn();
        }
    }
}

} // namespace App
