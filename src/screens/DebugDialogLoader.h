// The testers' panel behind the hidden entry of the settings dialog: switches
// that change how matches and tournaments run (each a stored local setting,
// so it survives restarts), the forced result of simulated matches with a
// custom score, a coin grant and a restart. Two tabs; the one shown last is
// remembered.
#pragma once

#include "engine/core/Color.h"
#include "screens/DialogLoader.h"

#include <cstdint>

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
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Button> _defaultTabBtn;
    engine::Ref<engine::Text> _defaultTabBtnText;
    engine::Ref<engine::Button> _adTabBtn;
    engine::Ref<engine::Text> _adTabBtnText;
    engine::Ref<engine::ScrollRect> _defaultScrollRect;
    engine::Ref<engine::ScrollRect> _adScrollRect;
    engine::Ref<engine::Button> _restartBtn;
    engine::Ref<engine::Button> _simLeagueBtn;
    engine::Ref<engine::Text> _simLeagueBtnText;
    engine::Ref<engine::Button> _simMatchBtn;
    engine::Ref<engine::Text> _simMatchBtnText;
    engine::Ref<engine::GameObject> _matchSimulationGroup;
    engine::Ref<engine::Toggle> _winTgl;
    engine::Ref<engine::Toggle> _drawTgl;
    engine::Ref<engine::Toggle> _loseTgl;
    engine::Ref<engine::Toggle> _customTgl;
    engine::Ref<engine::Toggle> _resetTgl;
    engine::Ref<engine::InputField> _myCustomGoalCountInputField;
    engine::Ref<engine::InputField> _oppoCustomGoalCountInputField;
    engine::Ref<engine::Button> _saveCustomGoalCountBtn;
    engine::Ref<engine::Button> _smartKeeperBtn;
    engine::Ref<engine::Text> _smartKeeperBtnText;
    engine::Ref<engine::InputField> _coinInputField;
    engine::Ref<engine::Button> _coinBtn;
    engine::Ref<engine::Button> _isQuickMatchEnableBtn;
    engine::Ref<engine::Text> _isQuickMatchEnableBtnText;
    engine::Ref<engine::Button> _canSeeFakeBallBtn;
    engine::Ref<engine::Text> _canSeeFakeBallBtnText;
    engine::Ref<engine::Button> _canSeeHintBtn;
    engine::Ref<engine::Text> _canSeeHintBtnText;
    engine::Ref<engine::Button> _isAllLeaguesUnlockedBtn;
    engine::Ref<engine::Text> _isAllLeaguesUnlockedBtnText;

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
};

} // namespace App
