/*
 * Works out how far a dive reaches to either side from two hand points that follow the animator's
 * blend. Build creates the points and the animator, hands them over and measures once; after that
 * FixedUpdate repeats Measure. The result is cached against the blend values, the points and the
 * transform change stamp, so an unchanged clone skips the work.
 */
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
    engine::Transform* leftPoint = _refs.leftPoint.Get();
    engine::Transform* rightPoint = _refs.rightPoint.Get();
    engine::Animator* animator = _refs.animator.Get();
    // Without both points the distances keep their former values.
    if (!leftPoint || !rightPoint) return;
    const float distance = animator ? animator->GetFloat(_distanceParam) : 0.0f;
    const float height = animator ? animator->GetFloat(_heightParam) : 0.0f;
    // Measured at every fixed step; the same blend on unmoved points measures the same.
    if (_measured && _measuredLeft == leftPoint && _measuredRight == rightPoint && distance == _measuredDistance && height == _measuredHeight
        && std::max(leftPoint->WorldChangeStamp(), rightPoint->WorldChangeStamp()) <= _measuredStamp
        && GetTransform().WorldChangeStamp() <= _measuredStamp)
        return;
    // With no animator the points are measured where they stand.
    if (animator) {
        // The clone holds the full stretch of a dive for the current blend.
        const float reach = KeeperFigure::ReachOf(distance, height);
        const float y = KeeperFigure::HandHeightOf(height);
        leftPoint->SetLocalPosition({reach, y, 0.0f});
        rightPoint->SetLocalPosition({-reach, y, 0.0f});
    }
    // Just the offset along world x counts, so the height of the hands does not lengthen the
    // reach.
    const float x = GetTransform().Position().x;
    _leftDistance = std::abs(rightPoint->Position().x - x);
    _rightDistance = std::abs(leftPoint->Position().x - x);
    _measured = true;
    _measuredLeft = leftPoint;
    _measuredRight = rightPoint;
    _measuredDistance = distance;
    _measuredHeight = height;
    // Taken after the points were placed: an earlier stamp would make this method's own moves look
    // like new changes, and the next step would measure again.
    _measuredStamp = engine::Transform::LatestChangeStamp();
}

CloneKeeperLoader* CloneKeeperLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* object = engine::GameObject::Create("CloneKeeper", parent);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(KeeperAnimatorController::Clone());
    auto* clone = object->AddComponent<CloneKeeperLoader>();
    clone->SetRefs({.leftPoint = &engine::GameObject::Create("LeftPoint", object)->GetTransform(),
                    .rightPoint = &engine::GameObject::Create("RightPoint", object)->GetTransform(),
                    .animator = animator});
    // Needs the references set above; it fills the distances before the first fixed step.
    clone->Measure();
    return clone;
}

} // namespace App::Stadium
