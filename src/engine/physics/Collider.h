// Base of the collider components. A collider gives its object's body one
// shape; the colliders of an object share one body, the object's Rigidbody
// when it has one, else a static body that follows the transform. The body
// takes the object's tag, and exists while the collider is enabled in an
// active object.
#pragma once

#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    [[nodiscard]] bool IsTrigger() const noexcept { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    [[nodiscard]] const glm::vec3& Center() const noexcept { return _center; }
    void SetCenter(const glm::vec3& center);
    [[nodiscard]] float Bounciness() const noexcept { return _bounciness; }
    [[nodiscard]] float Friction() const noexcept { return _friction; }
    [[nodiscard]] float RollingFriction() const noexcept { return _rollingFriction; }
    void SetMaterial(float bounciness, float friction, float rollingFriction = 0.0f);

    // The world-space box around this collider's shape, valid whether or not
    // the collider is enabled.
    [[nodiscard]] Bounds GetBounds() const;
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;
    // Between OnEnable and OnDisable: a shape of its object's body.
    [[nodiscard]] bool IsAttached() const noexcept { return _attached; }

    // The shape in the object's frame, scaled by the object's world scale.
    [[nodiscard]] virtual ShapeDesc Shape(const glm::vec3& scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when a size changes.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    glm::vec3 _center{0.0f};
    bool _attached = false; // between OnEnable and OnDisable: part of its object's body
    bool _isTrigger = false;
    float _bounciness = 0.0f;
    float _friction = 0.6f;
    float _rollingFriction = 0.0f;
};

} // namespace engine
