/*
 * Puts up the shooting hint and swaps it with the input in use. Build makes the message and finger
 * and hands them over through SetRefs; Start and then Update ask GuideArt for the input kind, and
 * ShowFor changes the text and the finger's visibility when the answer differs.
 */
#include "match/ShootGuideLoader.h"

#include "common/LocalText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GuideArt.h"


namespace App {

void ShootGuideLoader::Start()
{
    ShowFor(GuideArt::KeysInUse());
    StartCoroutine(IEMoveFinger());
}

void ShootGuideLoader::Update() { ShowFor(GuideArt::KeysInUse()); }

void ShootGuideLoader::ShowFor(bool keys)
{
    // _forKeys is empty until the first call, and an empty optional equals neither true nor false,
    // so that call always sets the text; later ones rebind only on a switch.
    if (_forKeys == keys)
        return;
    _forKeys = keys;
    LocalText::Bind(_refs.msgText, keys ? &Language::ShootGuide_KeysMsgText : &Language::ShootGuide_MsgText);
    if (engine::RectTransform* finger = _refs.fingerRT.Get())
        finger->GetGameObject().SetActive(!keys);
}

engine::Task ShootGuideLoader::IEMoveFinger()
{
    co_await GuideArt::IESlideFinger(_refs.fingerRT.Get(), _refs.startPos, _refs.endPos, MOVE_TIME, [](float t) { return t; }, PAUSE_TIME);
}

engine::GameObject* ShootGuideLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI("ShootGuide", parent);
    root->GetRectTransform()->StretchToParent();
    auto* guide = root->AddComponent<ShootGuideLoader>();
    Refs r;
    r.msgText = GuideArt::Message(root, "MsgText", {0.0f, -260.0f}, 54.0f, 2);
    r.fingerRT = GuideArt::Finger(root);
    // From the ball on the spot up to the goal mouth, seen from behind the kicker.
    r.startPos = {0.0f, -560.0f};
    r.endPos = {90.0f, 120.0f};
    r.fingerRT->anchoredPosition = r.startPos;
    guide->SetRefs(std::move(r));
    return root;
}

} // namespace App
