// The physics queries and settings game code uses, on the current scene's
// physics system (Unity-style static access).
#pragma once

#include "engine/physics/PhysicsSystem.h"

namespace engine {

class Physics {
public:
    // The nearest collider along the ray within maxDistance.
    [[nodiscard]] static std::optional<PhysicsHit> Raycast(const Ray& ray,
                                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                                           bool hitTriggers = true);
    [[nodiscard]] static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    // The two colliders' objects stop (or start again) colliding with each other.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
};

} // namespace engine
