// The settings dialog: music and sound switches, the language, the privacy
// page and, during a match, abandoning it. Opened from the overlay's settings button and from
// the match's pause (in-game: the clock stays stopped while it is open). It
// also hides the way to the debug tools: holding an invisible area for five
// seconds of game time reveals a field, and typing the access code there
// shows the overlay's debug button.
#pragma once

#include "screens/DialogLoader.h"

#include <string>
#include <utility>

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace App {

class SettingsDialogLoader : public DialogLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> closeBtnText;
        engine::Ref<engine::Button> musicBtn;
        engine::Ref<engine::Text> musicBtnText;
        engine::Ref<engine::Button> soundBtn;
        engine::Ref<engine::Text> soundBtnText;
        engine::Ref<engine::Button> languageBtn;
        engine::Ref<engine::Text> languageBtnText;
        engine::Ref<engine::Button> privacyBtn;
        engine::Ref<engine::Text> privacyBtnText;
        engine::Ref<engine::Button> quitBtn;
        engine::Ref<engine::Text> quitBtnText;
        engine::Ref<engine::Button> hiddenBtn;
        engine::Ref<engine::InputField> hiddenInputField;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    static constexpr float HIDDEN_HOLD_SECONDS = 5.f;

    // In game the dialog is the pause screen: its close button becomes the
    // first one, "RESUME"; the quit button shows.
    void Init(bool isInGame);
    void UpdateMusicBtn();
    void UpdateSoundBtn();
    // The language button: each press switches to the next shipped language at
    // once (every open screen follows) and stores the choice.
    void PickNextLanguage();
    [[nodiscard]] engine::Task IEConfirmQuitMatch();
    void SetupHiddenBtn();
    void OnHiddenBtnDown();
    void OnHiddenBtnUp();

    [[nodiscard]] bool IsHiddenBtnDown() const noexcept { return _isHiddenBtnDown; }
    [[nodiscard]] float HiddenBtnDownTime() const noexcept { return _hiddenBtnDownTime; }
    [[nodiscard]] bool IsHiddenInputFieldShown() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void OpenPrivacyPage();
    void ShowCloseAsResume();
    void ShowHiddenInputField(bool shown);

    bool _isHiddenBtnDown = false;
    float _hiddenBtnDownTime = 0.f;
    Refs _refs;
};

} // namespace App
