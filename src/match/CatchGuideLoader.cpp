#include "match/CatchGuideLoader.h"

#include "common/LocalText.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Text.h"
#include "match/GuideArt.h"


namespace App {

namespace {

// The tweening library's default easing.
float CatchGuideEase(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

} // namespace

void CatchGuideLoader::Start()
{
    if (_largeGuideText) {
        LocalText::Bind(_largeGuideText, &Language::CatchGuide_LargeText);
        GuideArt::MessageRect(_largeGuideText)->anchoredPosition = _largeGuideTextDefaultModePos;
    }
    if (_smallGuideText) {
        LocalText::Bind(_smallGuideText, &Language::CatchGuide_SmallText);
        GuideArt::MessageRect(_smallGuideText)->anchoredPosition = _smallGuideTextDefaultModePos;
    }
    if (_fingerRT) _fingerRT->anchoredPosition = _startDefaultPos;
    StartCoroutine(IEMoveFinger());
}

engine::Task CatchGuideLoader::IEMoveFinger()
{
    co_await engine::WaitForSeconds{FIRST_DELAY};
    co_await GuideArt::IESlideFinger(_fingerRT, _startDefaultPos, _endDefaultPos, MOVE_TIME, &CatchGuideEase, 0.0f);
}

engine::GameObject* CatchGuideLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI("CatchGuide", parent);
    root->GetRectTransform()->StretchToParent();
    auto* guide = root->AddComponent<CatchGuideLoader>();
    // Between the kicker far up the field and the goal, clear of both.
    guide->_largeGuideText = GuideArt::Message(root, "LargeGuideText", {0.0f, 0.0f}, 92.0f);
    guide->_smallGuideText = GuideArt::Message(root, "SmallGuideText", {0.0f, 0.0f}, 40.0f);
    guide->_largeGuideTextDefaultModePos = {0.0f, 240.0f};
    guide->_smallGuideTextDefaultModePos = {0.0f, 90.0f};
    guide->_fingerRT = GuideArt::Finger(root);
    // The keeper's left is the screen's left from behind the goal.
    guide->_startDefaultPos = {80.0f, -200.0f};
    guide->_endDefaultPos = {-340.0f, -60.0f};
    return root;
}

} // namespace App
