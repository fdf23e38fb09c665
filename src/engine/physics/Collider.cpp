/*
 * Keeps an object's physics body in step with its colliders. Enabling attaches and disabling
 * detaches, and both make the physics system rebuild the body from the colliders whose _attached
 * is set, so that flag changes before the call. Setters store their value and request the same
 * rebuild; an inactive collider skips it, since its next OnEnable reads the stored values.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_access.hpp>

#include <cmath>

namespace engine {

namespace {

glm::vec3 LocalHalfSize(const ShapeDesc& s)
{
    switch (s.kind) {
    case ShapeDesc::Kind::Sphere: return glm::vec3(s.radius);
    case ShapeDesc::Kind::Box: return s.halfExtents;
    case ShapeDesc::Kind::Cylinder:
    case ShapeDesc::Kind::Capsule: {
        glm::vec3 h(s.radius);
        // A capsule is never shorter than its two caps: radius 1 and height 1 give 1 here, a
        // cylinder 0.5.
        h[int(s.axis)] = std::max(s.height * 0.5f, s.kind == ShapeDesc::Kind::Capsule ? s.radius : 0.0f);
        return h;
    }
    }
    return glm::vec3(0.0f);
}

} // namespace

void Collider::SetTrigger(bool isTrigger)
{
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center)
{
    _center = center;
    ShapeChanged();
}

void Collider::SetMaterial(float bounciness, float friction, float rollingFriction)
{
    _bounciness = bounciness;
    _friction = friction;
    _rollingFriction = rollingFriction;
    ShapeChanged();
}

Bounds Collider::GetBounds() const
{
    const Transform& t = GetTransform();
    const ShapeDesc shape = Shape(t.LossyScale());
    const glm::quat rotation = t.Rotation() * shape.rotation;
    const glm::mat3 m = glm::mat3_cast(rotation);
    const glm::vec3 half = LocalHalfSize(shape);
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column = glm::column(m, axis);
        // Half sizes (2, 1, 1) turned 90 degrees about Z give (1, 2, 1).
        extents += glm::abs(column) * half[axis];
    }
    // The centre is already scaled, so only rotation and position apply.
    return Bounds{t.Position() + t.Rotation() * shape.center, extents};
}

Rigidbody* Collider::AttachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnEnable()
{
    _attached = true;
    PhysicsSystem::Current()->Attach(*GetGameObject());
}

void Collider::OnDisable()
{
    _attached = false;
    if (PhysicsSystem* system = PhysicsSystem::Existing()) system->Detach(*GetGameObject(), this);
}

void Collider::OnDestroy()
{
    // After a normal OnDisable the flag is clear, so nothing detaches twice.
    if (_attached) OnDisable();
}

void Collider::ShapeChanged()
{
    if (!IsActiveAndEnabled()) return;
    if (PhysicsSystem* system = PhysicsSystem::Existing()) system->Refresh(*GetGameObject());
}

} // namespace engine
