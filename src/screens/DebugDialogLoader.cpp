/*
 * Connects the debug panel's controls to stored settings. Awake() attaches most handlers and
 * reopens the last tab; Start() attaches the rest, fills the controls from storage and pops the
 * window in. A switch button flips its stored field and then rebuilds its label from that field,
 * so the storage is the one source of what is shown. The forced results work as a group in which
 * choosing one clears the others.
 */
#include "screens/DebugDialogLoader.h"

#include "base/AppConstants.h"
#include "base/AppControl.h"
#include "base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "persistence/LocalData.h"
#include "tournaments/ModeManager.h"

#include <charconv>
#include <limits>
#include <string>

namespace App {
namespace {
using Legacy::DataField;

const engine::Color TAB_OFF = engine::Color::Black();

std::string YesNo(bool on) { return on ? "YES" : "NO"; }

// Puts YES or NO in place of the first "{0}": "Smart keeper?: {0}" with true becomes "Smart
// keeper?: YES". A format without the mark is shown unchanged, and a missing text is skipped.
void SetLabel(const engine::Ref<engine::Text>& text, const std::string& format, bool on)
{
    engine::Text* t = text.Get();
    if (!t)
        return;
    std::string label = format;
    if (const size_t at = label.find("{0}"); at != std::string::npos)
        label.replace(at, 3, YesNo(on));
    t->SetText(label);
}

// Takes the field by reference because the new value must reach the stored setting itself; the
// label is left to the caller.
void Flip(DataField& field) { field.SetValue(!field.GetBool()); }

void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    if (engine::Button* b = button.Get())
        b->onClick.AddListener(std::move(action));
}

void Show(engine::GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}
} // namespace

void DebugDialogLoader::Awake()
{
    DialogLoader::Awake();

    if (engine::Text* title = _refs.titleText.Get())
        title->SetText("v" + std::string(AppConstants::APPLICATION_VERSION));

    OnClick(_refs.defaultTabBtn, [this] { SwitchTab(0); });
    OnClick(_refs.adTabBtn, [this] { SwitchTab(1); });
    // Reopens the stored tab through the same path as a click. A stored value other than 0 or 1
    // leaves both tabs as the template built them.
    SwitchTab(LocalData::Debug::DebugDialogLoader_LastTab().GetInt());

    OnClick(_refs.restartBtn, [] {
        if (AppControl* app = AppControl::Find())
            app->Restart(false);
    });

    // Hidden until Start() calls UpdateMatchSimBtnText(), which shows the group again if match
    // simulation is on.
    Show(_refs.matchSimulationGroup.Get(), false);

    // Pairs a toggle with the function that returns its stored field, so that one loop can wire
    // all four alike.
    struct ResultToggle {
        engine::Ref<engine::Toggle>* toggle;
        DataField& (*field)();
    };
    const ResultToggle results[] = {
        {&_refs.winTgl, &LocalData::Debug_IsUserAlwaysWin},
        {&_refs.drawTgl, &LocalData::Debug_IsUserAlwaysDraw},
        {&_refs.loseTgl, &LocalData::Debug_IsUserAlwaysLose},
        {&_refs.customTgl, &LocalData::Debug_IsUsingOtherResult},
    };
    for (const ResultToggle& r : results) {
        if (engine::Toggle* toggle = r.toggle->Get()) {
            // Copied out because the handler outlives this function: the table is a local, and a
            // captured reference to its entry would dangle once Awake() returns.
            auto* field = r.field;
            // Whichever changed last wins, whether it went on or off.
            toggle->onValueChanged.AddListener([this, field](bool) {
                // Clearing all four before setting one leaves exactly one result forced. With
                // "win" stored, a tap on "draw" gives win false and draw true; a tap on "win"
                // itself clears it and sets it again, so it stays on.
                ResetToggleValue();
                field().SetValue(true);
                ShowResultToggles();
            });
        }
    }
    if (engine::Toggle* reset = _refs.resetTgl.Get())
        reset->onValueChanged.AddListener([this](bool) {
            // Runs on a change in either direction and leaves no result forced. The four toggles
            // are then redrawn from storage.
            ResetToggleValue();
            ShowResultToggles();
        });

    OnClick(_refs.saveCustomGoalCountBtn, [this] {
        // Both halves go into one string, so 3 and 1 are stored as "3,1", the form Start() splits
        // again. A missing field gives an empty half, as in ",1".
        const std::string mine = _refs.myCustomGoalCountInputField ? _refs.myCustomGoalCountInputField->GetText() : "";
        const std::string theirs = _refs.oppoCustomGoalCountInputField ? _refs.oppoCustomGoalCountInputField->GetText() : "";
        LocalData::Debug_IsUsingOtherResultDetail().SetValue(mine + "," + theirs);
    });

    OnClick(_refs.isQuickMatchEnableBtn, [this] {
        Flip(LocalData::Debug_IsQuickMatchEnable());
        UpdateIsQuickMatchEnableBtnText();
    });
    OnClick(_refs.canSeeFakeBallBtn, [this] {
        Flip(LocalData::Debug_CanSeeFakeBall());
        UpdateCanSeeFakeBallBtnText();
    });
    OnClick(_refs.canSeeHintBtn, [this] {
        Flip(LocalData::IsHintEnabled());
        UpdateCanSeeHintBtnText();
    });
    OnClick(_refs.isAllLeaguesUnlockedBtn, [this] {
        Flip(LocalData::Debug::IsAllLeaguesUnlocked());
        UpdateIsAllLeaguesUnlockedBtnText();
        // The tournament lists are built at start-up: start again.
        if (AppControl* app = AppControl::Find())
            app->Restart(false);
    });
}

// Fills the controls with the stored values before the window appears. It has to follow Awake(),
// which hides the simulation group that UpdateMatchSimBtnText() may show here.
void DebugDialogLoader::Start()
{
    OnClick(_refs.simLeagueBtn, [this] {
        Flip(LocalData::Debug_IsLeagueSimulated());
        UpdateTournamentSimBtnText();
    });
    OnClick(_refs.simMatchBtn, [this] {
        Flip(LocalData::Debug_IsMatchSimulated());
        UpdateMatchSimBtnText();
    });
    UpdateTournamentSimBtnText();
    UpdateMatchSimBtnText();

    ShowResultToggles();
    // This toggle stands for no stored value, so it starts off; setting it without notice keeps
    // its handler from clearing the forced result each time the panel opens.
    if (engine::Toggle* reset = _refs.resetTgl.Get())
        reset->SetIsOnWithoutNotify(false);

    const std::string detail = LocalData::Debug_IsUsingOtherResultDetail().GetString();
    if (!detail.empty()) {
        // "3,1" fills the fields with "3" and "1". Without a comma the whole text goes to the
        // first field and the second is emptied.
        const size_t comma = detail.find(',');
        if (engine::InputField* mine = _refs.myCustomGoalCountInputField.Get())
            mine->SetText(detail.substr(0, comma));
        if (engine::InputField* theirs = _refs.oppoCustomGoalCountInputField.Get())
            theirs->SetText(comma == std::string::npos ? std::string() : detail.substr(comma + 1));
    }

    OnClick(_refs.smartKeeperBtn, [this] {
        Flip(LocalData::Debug_IsKeeperNeverStupid());
        UpdateSmartKeeperBtnText();
    });
    UpdateSmartKeeperBtnText();
    OnClick(_refs.coinBtn, [this] { AddCoin(); });

    UpdateIsQuickMatchEnableBtnText();
    UpdateCanSeeFakeBallBtnText();
    UpdateCanSeeHintBtnText();
    UpdateIsAllLeaguesUnlockedBtnText();

    StartCoroutine(IEShow(true));
}

// Redraws the four toggles from storage without notice. With notice, each redraw would run the
// toggle's handler, which resets the group and calls this method again.
void DebugDialogLoader::ShowResultToggles()
{
    if (engine::Toggle* t = _refs.winTgl.Get())
        t->SetIsOnWithoutNotify(LocalData::Debug_IsUserAlwaysWin().GetBool());
    if (engine::Toggle* t = _refs.drawTgl.Get())
        t->SetIsOnWithoutNotify(LocalData::Debug_IsUserAlwaysDraw().GetBool());
    if (engine::Toggle* t = _refs.loseTgl.Get())
        t->SetIsOnWithoutNotify(LocalData::Debug_IsUserAlwaysLose().GetBool());
    if (engine::Toggle* t = _refs.customTgl.Get())
        t->SetIsOnWithoutNotify(LocalData::Debug_IsUsingOtherResult().GetBool());
}

void DebugDialogLoader::SwitchTab(int32_t tabIndex)
{
    if (tabIndex == 0 || tabIndex == 1) {
        const bool first = tabIndex == 0;
        if (engine::Text* t = _refs.defaultTabBtnText.Get())
            t->color = first ? TAB_ON : TAB_OFF;
        if (engine::Text* t = _refs.adTabBtnText.Get())
            t->color = first ? TAB_OFF : TAB_ON;
        // The two areas get opposite states, so one tab's content replaces the other.
        if (engine::ScrollRect* s = _refs.defaultScrollRect.Get())
            s->GetGameObject()->SetActive(first);
        if (engine::ScrollRect* s = _refs.adScrollRect.Get())
            s->GetGameObject()->SetActive(!first);
    }
    LocalData::Debug::DebugDialogLoader_LastTab().SetValue(tabIndex);
}

// Changes the stored values only; a caller that wants the toggles to follow must call
// ShowResultToggles() afterwards, as the handlers in Awake() do.
void DebugDialogLoader::ResetToggleValue()
{
    LocalData::Debug_IsUserAlwaysWin().SetValue(false);
    LocalData::Debug_IsUserAlwaysDraw().SetValue(false);
    LocalData::Debug_IsUserAlwaysLose().SetValue(false);
    LocalData::Debug_IsUsingOtherResult().SetValue(false);
}

void DebugDialogLoader::AddCoin()
{
    const engine::InputField* field = _refs.coinInputField.Get();
    const std::string text = field ? field->GetText() : std::string();
    // An empty or missing field is no request: it ends quietly, without the warning that bad text
    // gets.
    if (text.empty())
        return;
    int64_t amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    const int64_t balance = Single::ModeManager::Coin();
    const int64_t after = balance + amount;
    // The end test refuses trailing characters such as "12abc". A minus sign is allowed while the
    // result stays in range: with a balance of 100, "-30" leaves 70 and "-150" is refused.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '+' || after < 0 ||
        after > std::numeric_limits<int32_t>::max()) {
        Debug::LogWarning("[AddCoin] not a whole number of coins that keeps the balance in range: \"" + text + "\"",
                          this);
        return;
    }
    if (Single::ModeManager* modes = Single::ModeManager::Ins())
        modes->IncreaseCoin(static_cast<int32_t>(amount));
}

void DebugDialogLoader::UpdateTournamentSimBtnText()
{
    SetLabel(_refs.simLeagueBtnText, "Is tournament simulated: {0}", LocalData::Debug_IsLeagueSimulated().GetBool());
}

// Keeps the label and the group of forced results in step, so it must run after each change of the
// setting.
void DebugDialogLoader::UpdateMatchSimBtnText()
{
    const bool on = LocalData::Debug_IsMatchSimulated().GetBool();
    SetLabel(_refs.simMatchBtnText, "Is match simulated: {0}", on);
    Show(_refs.matchSimulationGroup.Get(), on);
}

void DebugDialogLoader::UpdateSmartKeeperBtnText()
{
    SetLabel(_refs.smartKeeperBtnText, "Smart keeper?: {0}", LocalData::Debug_IsKeeperNeverStupid().GetBool());
}

void DebugDialogLoader::UpdateIsQuickMatchEnableBtnText()
{
    SetLabel(_refs.isQuickMatchEnableBtnText, "Is quick match enable?: {0}", LocalData::Debug_IsQuickMatchEnable().GetBool());
}

void DebugDialogLoader::UpdateCanSeeFakeBallBtnText()
{
    SetLabel(_refs.canSeeFakeBallBtnText, "Can see fake ball?: {0}", LocalData::Debug_CanSeeFakeBall().GetBool());
}

void DebugDialogLoader::UpdateCanSeeHintBtnText()
{
    SetLabel(_refs.canSeeHintBtnText, "Can see hint?: {0}", LocalData::IsHintEnabled().GetBool());
}

void DebugDialogLoader::UpdateIsAllLeaguesUnlockedBtnText()
{
    SetLabel(_refs.isAllLeaguesUnlockedBtnText, "Is all leagues unlocked?: {0}", LocalData::Debug::IsAllLeaguesUnlocked().GetBool());
}

} // namespace App
