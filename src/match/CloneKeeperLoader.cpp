#include "match/CloneKeeperLoader.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "match/KeeperAnimatorController.h"
#include "match/KeeperFigure.h"

#include <cmath>

namespace App::Stadium {

void CloneKeeperLoader::Measure()
{
    if (!_leftPoint || !_rightPoint) return;
    if (_animator) {
        // The clone holds the full stretch of a dive for the current blend.
        const float reach = KeeperFigure::ReachOf(_animator->GetFloat("distance"), _animator->GetFloat("height"));
        const float y = KeeperFigure::HandHeightOf(_animator->GetFloat("height"));
        _leftPoint->SetLocalPosition({reach, y, 0.0f});
        _rightPoint->SetLocalPosition({-reach, y, 0.0f});
    }
    const float x = GetTransform().Position().x;
    _leftDistance = std::abs(_rightPoint->Position().x - x);
    _rightDistance = std::abs(_leftPoint->Position().x - x);
}

CloneKeeperLoader* CloneKeeperLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* object = engine::GameObject::Create("CloneKeeper", parent);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(KeeperAnimatorController::Clone());
    auto* clone = object->AddComponent<CloneKeeperLoader>();
    clone->_animator = animator;
    clone->_leftPoint = &engine::GameObject::Create("LeftPoint", object)->GetTransform();
    clone->_rightPoint = &engine::GameObject::Create("RightPoint", object)->GetTransform();
    clone->Measure();
    return clone;
}

} // namespace App::Stadium
