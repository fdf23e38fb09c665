/*
 * Stores the settings of a simulated object and passes them on to its physics body while one
 * exists. Setters write the member first, then either change the body in place or go through
 * Changed(), which has the physics system refresh the whole object. Reads of velocity and position
 * prefer the body and fall back to the stored velocity or the transform. OnEnable and OnDisable
 * attach the object to the physics system and detach it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The body of this rigid body's object, when it has one.
BodyId BodyOf(const Component& c)
{
    const PhysicsSystem* system = PhysicsSystem::Existing();
    return system ? system->BodyOf(*c.GetGameObject()) : kNoBody;
}

} // namespace

BodyId Rigidbody::Body() const noexcept { return BodyOf(*this); }

void Rigidbody::SetMass(float mass)
{
    // Zero, negative or NaN input keeps the old mass, because AddForce divides by it.
    _mass = mass > 0.0f ? mass : _mass;
    Changed();
}

void Rigidbody::SetDrag(float drag, float angularDrag)
{
    _drag = drag;
    _angularDrag = angularDrag;
    // A valid id means BodyOf found a system, so Existing() needs no null check here or in the
    // methods below.
    if (const BodyId id = Body()) PhysicsSystem::Existing()->GetWorld().SetDamping(id, drag, angularDrag);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    _useGravity = useGravity;
    if (const BodyId id = Body()) PhysicsSystem::Existing()->GetWorld().SetUseGravity(id, useGravity);
}

void Rigidbody::SetKinematic(bool isKinematic)
{
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    // Cleared before Changed(), so the refresh finds no leftover velocity in the members.
    if (isKinematic) _velocity = _angularVelocity = glm::vec3(0.0f);
    Changed();
}

void Rigidbody::SetContinuous(bool continuous)
{
    if (_continuous == continuous) return;
    _continuous = continuous;
    Changed();
}

glm::vec3 Rigidbody::Velocity() const
{
    const BodyId id = Body();
    return id ? PhysicsSystem::Existing()->GetWorld().Velocity(id) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity)
{
    if (_isKinematic) return;
    _velocity = velocity;
    if (const BodyId id = Body()) PhysicsSystem::Existing()->GetWorld().SetVelocity(id, velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const
{
    const BodyId id = Body();
    return id ? PhysicsSystem::Existing()->GetWorld().AngularVelocity(id) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity)
{
    if (_isKinematic) return;
    _angularVelocity = velocity;
    if (const BodyId id = Body()) PhysicsSystem::Existing()->GetWorld().SetAngularVelocity(id, velocity);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (_isKinematic) return;
    glm::vec3 deltaV(0.0f);
    switch (mode) {
    // A force of 10 on mass 2 with a 0.005 s step adds 10 * 0.005 / 2 = 0.025 to the velocity.
    case ForceMode::Force: deltaV = force * Time::FixedDeltaTime() / _mass; break;
    case ForceMode::Acceleration: deltaV = force * Time::FixedDeltaTime(); break;
    case ForceMode::Impulse: deltaV = force / _mass; break;
    case ForceMode::VelocityChange: deltaV = force; break;
    }
    // Builds on Velocity(), the body's current value, since _velocity may lag behind the
    // simulation.
    SetVelocity(Velocity() + deltaV);
}

glm::vec3 Rigidbody::Position() const
{
    const BodyId id = Body();
    return id ? PhysicsSystem::Existing()->GetWorld().Position(id) : GetTransform().Position();
}

void Rigidbody::SetPosition(const glm::vec3& position)
{
    GetTransform().SetPosition(position);
    if (const BodyId id = Body()) PhysicsSystem::Existing()->GetWorld().SetPose(id, position, GetTransform().Rotation());
}

void Rigidbody::OnEnable()
{
    _attached = true;
    PhysicsSystem::Current()->Attach(*GetGameObject());
}

void Rigidbody::OnDisable()
{
    _attached = false;
    if (PhysicsSystem* system = PhysicsSystem::Existing()) system->Detach(*GetGameObject(), this);
}

void Rigidbody::OnDestroy()
{
    // OnDisable clears _attached, so an object disabled before its destruction is not detached
    // twice.
    if (_attached) OnDisable();
}

void Rigidbody::Changed()
{
    if (!IsActiveAndEnabled()) return;
    if (PhysicsSystem* system = PhysicsSystem::Existing()) system->Refresh(*GetGameObject());
}

} // namespace engine
