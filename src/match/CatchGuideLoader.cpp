/*
 * Builds the catch guide and keeps its wording in step with the input device in use. Build creates
 * the objects and hands them over through SetRefs; Start then places them, picks the first wording
 * and starts the finger's loop. Update asks for the device again on each frame, and ShowFor
 * touches the texts just when the answer changes.
 */
#include "match/CatchGuideLoader.h"

#include "common/LocalText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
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
    // The text itself is stretched inside its band, so it is the band that gets moved.
    if (engine::Text* largeText = _refs.largeGuideText.Get())
        GuideArt::MessageRect(largeText)->anchoredPosition = _refs.largeGuideTextDefaultModePos;
    if (engine::Text* smallText = _refs.smallGuideText.Get())
        GuideArt::MessageRect(smallText)->anchoredPosition = _refs.smallGuideTextDefaultModePos;
    if (_refs.fingerRT) _refs.fingerRT->anchoredPosition = _refs.startDefaultPos;
    ShowFor(GuideArt::KeysInUse());
    StartCoroutine(IEMoveFinger());
}

void CatchGuideLoader::Update() { ShowFor(GuideArt::KeysInUse()); }

void CatchGuideLoader::ShowFor(bool keys)
{
    // An empty _forKeys differs from both true and false, so the first call binds the texts
    // whatever the device is.
    if (_forKeys == keys)
        return;
    _forKeys = keys;
    LocalText::Bind(_refs.largeGuideText, keys ? &Language::CatchGuide_KeysLargeText : &Language::CatchGuide_LargeText);
    LocalText::Bind(_refs.smallGuideText, keys ? &Language::CatchGuide_KeysSmallText : &Language::CatchGuide_SmallText);
    if (engine::RectTransform* finger = _refs.fingerRT.Get())
        finger->GetGameObject().SetActive(!keys);
}

engine::Task CatchGuideLoader::IEMoveFinger()
{
    co_await engine::WaitForSeconds{FIRST_DELAY};
    // The pause of 0 makes the finger jump back and set off again as soon as it arrives.
    co_await GuideArt::IESlideFinger(_refs.fingerRT.Get(), _refs.startDefaultPos, _refs.endDefaultPos, MOVE_TIME, &CatchGuideEase, 0.0f);
}

engine::GameObject* CatchGuideLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI("CatchGuide", parent);
    root->GetRectTransform()->StretchToParent();
    auto* guide = root->AddComponent<CatchGuideLoader>();
    // Between the kicker far up the field and the goal, clear of both.
    Refs r;
    // Both messages are made at the origin; Start moves them to the positions stored below.
    r.largeGuideText = GuideArt::Message(root, "LargeGuideText", {0.0f, 0.0f}, 92.0f);
    r.smallGuideText = GuideArt::Message(root, "SmallGuideText", {0.0f, 0.0f}, 40.0f, 2); // the keys' text takes two lines
    r.largeGuideTextDefaultModePos = {0.0f, 240.0f};
    r.smallGuideTextDefaultModePos = {0.0f, 90.0f};
    r.fingerRT = GuideArt::Finger(root);
    // The keeper's left is the screen's left from behind the goal.
    r.startDefaultPos = {80.0f, -200.0f};
    // One sweep goes 420 units left and 140 up.
    r.endDefaultPos = {-340.0f, -60.0f};
    guide->SetRefs(std::move(r));
    return root;
}

} // namespace App
