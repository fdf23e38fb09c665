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
    if (_playGKBtn) {
        _playGKBtn->onClick.RemoveAllListeners();
        _playGKBtn->onClick.AddListener([] { OpenLeagues(Single::ModeManager::LeagueMode::GK); });
    }
    LocalText::Bind(_playGKBtnText, &Language::HomeSM_PlayGKBtnText);
    if (_playRRBtn) {
        _playRRBtn->onClick.RemoveAllListeners();
        _playRRBtn->onClick.AddListener([] { OpenLeagues(Single::ModeManager::LeagueMode::RR); });
    }
    LocalText::Bind(_playRRBtnText, &Language::HomeSM_PlayRRBtnText);
}

engine::GameObject* HomeSMLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::GameObject* mid = nullptr;
    engine::Button* gk = nullptr;
    engine::Button* rr = nullptr;
    engine::Text* gkText = nullptr;
    engine::Text* rrText = nullptr;
    engine::GameObject* root =
        engine::UiNode("HomeSM").Stretch().Active(false)
            .Child(engine::UiNode("Mid").Stretch(0, 0, 300, 300).Out(mid)
                       .Child(ScreenStyle::BigButton("PlayGK", 180).Out(gk).Child(ScreenStyle::ButtonLabel().Out(gkText)))
                       .Child(ScreenStyle::BigButton("PlayRR", -180).Out(rr).Child(ScreenStyle::ButtonLabel().Out(rrText))))
            .Build(parent);
    auto* loader = root->AddComponent<HomeSMLoader>();
    loader->_mid = mid;
    loader->_playGKBtn = gk;
    loader->_playGKBtnText = gkText;
    loader->_playRRBtn = rr;
    loader->_playRRBtnText = rrText;
    root->SetActive(true);
    return root;
}

} // namespace App
