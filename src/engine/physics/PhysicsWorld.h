// A rigid-body world: bodies named by id, one fixed step at a time, contact
// reports after each step and ray casts. Independent of scenes; the scene's
// physics components (Rigidbody, colliders) sit on top of one world. The
// owner of the world owns every body in it.
#pragma once

#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class PhysicsWorld {
public:
    // The step of the platform: 0.008 s on Android, 0.005 s elsewhere.
    [[nodiscard]] static float DefaultFixedStep() noexcept;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] BodyId CreateBody(const BodyDesc& desc);
    // Destroys now; the pair's End report comes with the next step. A stale
    // id is ignored.
    void DestroyBody(BodyId id);
    [[nodiscard]] bool Exists(BodyId id) const;
    [[nodiscard]] size_t BodyCount() const;

    // Replaces the shapes (a collider added, removed or resized).
    void SetShapes(BodyId id, const std::vector<ShapeDesc>& shapes);
    void SetType(BodyId id, BodyType type, float mass);

    [[nodiscard]] glm::vec3 Position(BodyId id) const;
    [[nodiscard]] glm::quat Rotation(BodyId id) const;
    // Both at once (one look-up); the origin and identity for a stale id.
    void GetPose(BodyId id, glm::vec3& position, glm::quat& rotation) const;
    // Teleports; for a kinematic body the move also sets the velocity it
    // pushes with during the next step.
    void SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation);

    [[nodiscard]] glm::vec3 Velocity(BodyId id) const;
    void SetVelocity(BodyId id, const glm::vec3& velocity);
    [[nodiscard]] glm::vec3 AngularVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const glm::vec3& velocity);
    void AddImpulse(BodyId id, const glm::vec3& impulse);
    void SetUseGravity(BodyId id, bool useGravity);
    void SetDamping(BodyId id, float linear, float angular);
    void SetMaterial(BodyId id, float restitution, float friction);
    void SetTrigger(BodyId id, bool isTrigger);
    void SetTag(BodyId id, const std::string& tag);
    [[nodiscard]] const std::string& Tag(BodyId id) const;
    [[nodiscard]] uint64_t UserData(BodyId id) const;
    [[nodiscard]] BodyType Type(BodyId id) const;
    [[nodiscard]] bool IsTrigger(BodyId id) const;
    // World-space box around every shape of the body.
    [[nodiscard]] Bounds GetBounds(BodyId id) const;

    // The two bodies pass through each other (and never report contacts).
    void IgnoreCollision(BodyId a, BodyId b, bool ignore = true);
    [[nodiscard]] bool IsCollisionIgnored(BodyId a, BodyId b) const;

    [[nodiscard]] glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Advances the world by exactly `dt` seconds and rebuilds Contacts(). A
    // world at rest (no dynamic body moving for ten steps, nothing changed
    // since) is not simulated: its touching pairs are reported as Stay.
    // True when the bodies were simulated (poses may have changed).
    bool Step(float dt);
    [[nodiscard]] bool IsResting() const noexcept;
    // Begin, Stay and End reports of the last step, in a stable order.
    [[nodiscard]] const std::vector<ContactReport>& Contacts() const noexcept;

    // The nearest hit along the ray within maxDistance, or nothing.
    [[nodiscard]] std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                    float maxDistance, bool hitTriggers = true) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
