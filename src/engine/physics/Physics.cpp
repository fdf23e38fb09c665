/*
 * Forwards to the current PhysicsSystem, which is created when missing, so even reading gravity
 * can make one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::optional<PhysicsHit> Physics::Raycast(const Ray& ray, float maxDistance, bool hitTriggers)
{
    return PhysicsSystem::Current()->Raycast(ray, maxDistance, hitTriggers);
}

glm::vec3 Physics::Gravity() { return PhysicsSystem::Current()->GetWorld().Gravity(); }

void Physics::SetGravity(const glm::vec3& gravity) { PhysicsSystem::Current()->GetWorld().SetGravity(gravity); }

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore)
{
    // Stored per object pair, so it covers all their colliders and is reapplied when a body is
    // rebuilt.
    PhysicsSystem::Current()->IgnoreCollision(*a.GetGameObject(), *b.GetGameObject(), ignore);
}

} // namespace engine
