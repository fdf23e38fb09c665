// Puts its object under the physics simulation: dynamic (moved by forces and
// contacts, the transform follows the body after each fixed step) or
// kinematic (the body follows the transform and pushes what it meets). The
// object's colliders give it its shapes. Values set while the object is
// inactive are kept and applied when its body is made.
#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody final : public Component {
public:
    enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

    [[nodiscard]] float Mass() const noexcept { return _mass; }
    void SetMass(float mass);
    [[nodiscard]] float Drag() const noexcept { return _drag; }
    [[nodiscard]] float AngularDrag() const noexcept { return _angularDrag; }
    void SetDrag(float drag, float angularDrag);
    [[nodiscard]] bool UseGravity() const noexcept { return _useGravity; }
    void SetUseGravity(bool useGravity);
    [[nodiscard]] bool IsKinematic() const noexcept { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    [[nodiscard]] bool IsContinuous() const noexcept { return _continuous; }
    void SetContinuous(bool continuous);

    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    // Force and Acceleration act over one fixed step; the others at once.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // The body's position (the transform's until the body exists).
    [[nodiscard]] glm::vec3 Position() const;
    // Teleports body and transform.
    void SetPosition(const glm::vec3& position);

    [[nodiscard]] BodyId Body() const noexcept;
    // Between OnEnable and OnDisable: its object's body is simulated.
    [[nodiscard]] bool IsAttached() const noexcept { return _attached; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    void Changed();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _continuous = true;
    bool _attached = false; // between OnEnable and OnDisable
    glm::vec3 _velocity{0.0f};        // while there is no body
    glm::vec3 _angularVelocity{0.0f}; // while there is no body
};

} // namespace engine
