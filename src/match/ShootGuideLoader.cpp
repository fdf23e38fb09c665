#include "match/ShootGuideLoader.h"

#include "common/CurrentTexts.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GuideArt.h"

#include <algorithm>

namespace App {

void ShootGuideLoader::Start()
{
    if (_msgText) _msgText->SetText(CurrentTexts().ShootGuide_MsgText);
    StartCoroutine(IEMoveFinger());
}

engine::Task ShootGuideLoader::IEMoveFinger()
{
    while (_fingerRT) {
        float elapsed = 0.0f;
        _fingerRT->anchoredPosition = _startPos;
        while (elapsed < MOVE_TIME) {
            co_await engine::NextFrame{};
            elapsed += engine::Time::DeltaTime();
            const float k = std::clamp(elapsed / MOVE_TIME, 0.0f, 1.0f);
            _fingerRT->anchoredPosition = _startPos + (_endPos - _startPos) * k;
        }
        co_await engine::WaitForSeconds{PAUSE_TIME};
    }
}

engine::GameObject* ShootGuideLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI("ShootGuide", parent);
    root->GetRectTransform()->StretchToParent();
    auto* guide = root->AddComponent<ShootGuideLoader>();
    guide->_msgText = GuideArt::Message(root, "MsgText", {0.0f, -260.0f}, 54.0f, 2);
    guide->_fingerRT = GuideArt::Finger(root);
    // From the ball on the spot up to the goal mouth, seen from behind the kicker.
    guide->_startPos = {0.0f, -560.0f};
    guide->_endPos = {90.0f, 120.0f};
    guide->_fingerRT->anchoredPosition = guide->_startPos;
    return root;
}

} // namespace App
