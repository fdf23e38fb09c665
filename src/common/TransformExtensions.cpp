/*
 * Works on a transform's direct children and on the rectangle given by its position and scale.
 */
#include "common/TransformExtensions.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace App::Legacy {

std::vector<engine::Transform*> TransformExtensions::GetChildren(const engine::Transform& transform)
{
    std::vector<engine::Transform*> children;
    children.reserve(transform.ChildCount());
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        children.push_back(transform.GetChild(i));
    return children;
}

void TransformExtensions::DestroyChildren(const engine::Transform& transform)
{
    // Loops over the copy from GetChildren, so the loop does not rely on the transform's own child
    // list staying unchanged meanwhile.
    for (engine::Transform* child : GetChildren(transform))
        engine::Destroy(&child->GetGameObject());
}

glm::vec3 TransformExtensions::GetRandomPoint(const engine::Transform& transform)
{
    const glm::vec3 p = transform.Position();
    const glm::vec3 s = transform.LocalScale();
    // Half the scale lies on each side of the position: x 10 with scale 4 gives the range 8 to 12.
    const float x = engine::Random::Range(p.x - s.x / 2.f, p.x + s.x / 2.f);
    const float y = engine::Random::Range(p.y - s.y / 2.f, p.y + s.y / 2.f);
    return {x, y, p.z};
}

} // namespace App::Legacy
