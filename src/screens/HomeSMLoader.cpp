// The home screen's buttons and its template.
#include "screens/HomeSMLoader.h"

#include "base/ScreenFlow.h"
#include "common/CurrentTexts.h"
#include "common/LocalText.h"
#include "common/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "screens/ScreenStyle.h"
#include "tournaments/ModeManager.h"

namespace App {
namespace {

// LeaguesSMLoader::IEInit reads CurLeagueMode to decide which manager to create, so the mode must
// be stored before the screen changes. Without a mode manager the screen change is still
// requested; without a screen flow the tap opens nothing.
void OpenLeagues(Single::ModeManager::LeagueMode mode)
{
    if (auto* modeManager = Single::ModeManager::Ins())
        modeManager->CurLeagueMode = mode;
    if (auto* sm = ScreenFlow::Find())
        sm->ChangeSM(ScreenFlow::SM::Leagues);
}

} // namespace

void HomeSMLoader::Awake()
{
    SMLoader::Awake();
    if (_refs.playGKBtn) {
        // Clearing first keeps one tap from opening the list twice if a listener is already
        // attached.
        _refs.playGKBtn->onClick.RemoveAllListeners();
        _refs.playGKBtn->onClick.AddListener([] { OpenLeagues(Single::ModeManager::LeagueMode::GK); });
    }
    // The binding is given the Language member, not its present wording.
    LocalText::Bind(_refs.playGKBtnText, &Language::HomeSM_PlayGKBtnText);
    if (_refs.playRRBtn) {
        _refs.playRRBtn->onClick.RemoveAllListeners();
        _refs.playRRBtn->onClick.AddListener([] { OpenLeagues(Single::ModeManager::LeagueMode::RR); });
    }
    LocalText::Bind(_refs.playRRBtnText, &Language::HomeSM_PlayRRBtnText);
}

engine::GameObject* HomeSMLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::GameObject* mid = nullptr;
    Refs r;
    // Built inactive so that Awake, which wires the buttons from _refs, cannot run before SetRefs
    // below.
    engine::GameObject* root =
        engine::UiNode("HomeSM").Stretch().Active(false)
            .Child(engine::UiNode("Mid").Stretch(0, 0, 300, 300).Out(mid)
                       .Child(ScreenStyle::BigButton("PlayGK", 180).Out(r.playGKBtn).Child(ScreenStyle::ButtonLabel().Out(r.playGKBtnText)))
                       .Child(ScreenStyle::BigButton("PlayRR", -180).Out(r.playRRBtn).Child(ScreenStyle::ButtonLabel().Out(r.playRRBtnText))))
            .Build(parent);
    if (r.playGKBtn)
        r.playGKBtn->defaultFocus = true; // keys and pads start on the cups
    auto* loader = root->AddComponent<HomeSMLoader>();
    loader->SetRefs(std::move(r));
    // _mid is inherited from SMLoader and is not part of Refs, so it is set separately, still
    // before activation.
    loader->_mid = mid;
    root->SetActive(true);
    return root;
}

} // namespace App
