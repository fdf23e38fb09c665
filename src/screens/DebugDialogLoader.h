// The testers' panel behind the hidden entry of the settings dialog: switches
// that change how matches and tournaments run (each a stored local setting,
// so it survives restarts), the forced result of simulated matches with a
// custom score, a coin grant and a restart. Two tabs; the one shown last is
// remembered.
#pragma once

#include "engine/core/Color.h"
#include "screens/DialogLoader.h"

#include <cstdint>
#include <utility>

namespace engine {
class GameObject;
class InputField;
class ScrollRect;
class Text;
class Toggle;
} // namespace engine

namespace App {

class DebugDialogLoader : public DialogLoader {
public:
    // The label of the tab shown: a red dark enough to read on the light tab.
    static constexpr engine::Color TAB_ON{0.75f, 0.05f, 0.05f, 1.f};
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Button> defaultTabBtn;
        engine::Ref<engine::Text> defaultTabBtnText;
        engine::Ref<engine::Button> adTabBtn;
        engine::Ref<engine::Text> adTabBtnText;
        engine::Ref<engine::ScrollRect> defaultScrollRect;
        engine::Ref<engine::ScrollRect> adScrollRect;
        engine::Ref<engine::Button> restartBtn;
        engine::Ref<engine::Button> simLeagueBtn;
        engine::Ref<engine::Text> simLeagueBtnText;
        engine::Ref<engine::Button> simMatchBtn;
        engine::Ref<engine::Text> simMatchBtnText;
        engine::Ref<engine::GameObject> matchSimulationGroup;
        engine::Ref<engine::Toggle> winTgl;
        engine::Ref<engine::Toggle> drawTgl;
        engine::Ref<engine::Toggle> loseTgl;
        engine::Ref<engine::Toggle> customTgl;
        engine::Ref<engine::Toggle> resetTgl;
        engine::Ref<engine::InputField> myCustomGoalCountInputField;
        engine::Ref<engine::InputField> oppoCustomGoalCountInputField;
        engine::Ref<engine::Button> saveCustomGoalCountBtn;
        engine::Ref<engine::Button> smartKeeperBtn;
        engine::Ref<engine::Text> smartKeeperBtnText;
        engine::Ref<engine::InputField> coinInputField;
        engine::Ref<engine::Button> coinBtn;
        engine::Ref<engine::Button> isQuickMatchEnableBtn;
        engine::Ref<engine::Text> isQuickMatchEnableBtnText;
        engine::Ref<engine::Button> canSeeFakeBallBtn;
        engine::Ref<engine::Text> canSeeFakeBallBtnText;
        engine::Ref<engine::Button> canSeeHintBtn;
        engine::Ref<engine::Text> canSeeHintBtnText;
        engine::Ref<engine::Button> isAllLeaguesUnlockedBtn;
        engine::Ref<engine::Text> isAllLeaguesUnlockedBtnText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // 0 the switches, 1 the ad tab; any other value changes no view. Stored either way.
    void SwitchTab(int32_t tabIndex);
    // The four result switches off.
    void ResetToggleValue();
    // Grants the typed number of coins: a whole decimal number that keeps the
    // balance between 0 and the largest balance; anything else is refused.
    void AddCoin();

    void UpdateTournamentSimBtnText();
    void UpdateMatchSimBtnText();
    void UpdateSmartKeeperBtnText();
    void UpdateIsQuickMatchEnableBtnText();
    void UpdateCanSeeFakeBallBtnText();
    void UpdateCanSeeHintBtnText();
    void UpdateIsAllLeaguesUnlockedBtnText();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowResultToggles();
    Refs _refs;
};

} // namespace App
