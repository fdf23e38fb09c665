#include "match/CloneKeeperLoader.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "match/KeeperAnimatorController.h"
#include "match/KeeperFigure.h"

#include <algorithm>
#include <cmath>

namespace App::Stadium {

void CloneKeeperLoader::Measure()
{
    if (!_leftPoint || !_rightPoint) return;
    const float distance = _animator ? _animator->GetFloat("distance") : 0.0f;
    const float height = _animator ? _animator->GetFloat("height") : 0.0f;
    // Measured at every fixed step; the same blend on unmoved points measures the same.
    if (_measured && _measuredLeft == _leftPoint && _measuredRight == _rightPoint && distance == _measuredDistance && height == _measuredHeight
        && std::max(_leftPoint->WorldChangeStamp(), _rightPoint->WorldChangeStamp()) <= _measuredStamp
        && GetTransform().WorldChangeStamp() <= _measuredStamp)
        return;
    if (_animator) {
        // The clone holds the full stretch of a dive for the current blend.
        const float reach = KeeperFigure::ReachOf(distance, height);
        const float y = KeeperFigure::HandHeightOf(height);
        _leftPoint->SetLocalPosition({reach, y, 0.0f});
        _rightPoint->SetLocalPosition({-reach, y, 0.0f});
    }
    const float x = GetTransform().Position().x;
    _leftDistance = std::abs(_rightPoint->Position().x - x);
    _rightDistance = std::abs(_leftPoint->Position().x - x);
    _measured = true;
    _measuredLeft = _leftPoint;
    _measuredRight = _rightPoint;
    _measuredDistance = distance;
    _measuredHeight = height;
    _measuredStamp = engine::Transform::LatestChangeStamp();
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
