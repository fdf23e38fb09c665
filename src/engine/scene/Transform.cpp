// Local and world transform arithmetic.
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {

const Object& Transform::OwnerObject() const noexcept { return *_owner; }

glm::quat QuatFromEuler(const glm::vec3& degrees) noexcept
{
    const glm::vec3 r = glm::radians(degrees);
    // y * x * z: roll first, then pitch, then yaw.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& q) noexcept
{
    glm::mat4 m = glm::mat4_cast(q);
    float x = 0, y = 0, z = 0;
    // The extraction order must match the y * x * z product in QuatFromEuler, or a round trip
    // would give other angles.
    glm::extractEulerAngleYXZ(m, y, x, z);
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles are moved up a full turn: -90 reads as 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.f)
            deg[i] += 360.f;
    return deg;
}

glm::vec3 Transform::LocalEulerAngles() const noexcept { return EulerFromQuat(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) noexcept
{
    _localRotation = QuatFromEuler(degrees);
    MarkChanged();
}

glm::mat4 Transform::LocalMatrix() const noexcept
{
    // Read from right to left: a point is scaled, then rotated, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const noexcept
{
    glm::mat4 m = LocalMatrix();
    // Each ancestor is multiplied on the left, so the root's matrix is applied last.
    for (Transform* p = Parent(); p; p = p->Parent())
        m = p->LocalMatrix() * m;
    return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const noexcept { return glm::inverse(LocalToWorldMatrix()); }

// Each level is translate * rotate * scale, so a point is carried up or down
// the chain one level at a time: the arithmetic of the matrix product without
// building a matrix per level (the physics sync asks for poses every step).
// From the space of `level` (included) up to the world.
glm::vec3 ToWorldChain(const Transform* level, glm::vec3 p) noexcept
{
    // Starting from `level` and ending at the root. A level at (10, 0, 0) with scale 2 and no
    // rotation carries (1, 0, 0) to (12, 0, 0). A null `level` returns the point as it is, which
    // is how a root's position comes out.
    for (; level; level = level->Parent())
        p = level->OnlyMoves() ? level->LocalPosition() + p
                               : level->LocalPosition() + level->LocalRotation() * (level->LocalScale() * p);
    return p;
}

// From the world down into the space of `level` (included), root first.
glm::vec3 FromWorldChain(const Transform* level, glm::vec3 p) noexcept
{
    // The chain is collected on the stack to avoid an allocation. A hierarchy deeper than 32
    // levels goes through the inverse matrix instead.
    const Transform* chain[32];
    size_t depth = 0;
    for (const Transform* a = level; a; a = a->Parent()) {
        if (depth == std::size(chain))
            return glm::vec3(glm::inverse(level->LocalToWorldMatrix()) * glm::vec4(p, 1.f));
        chain[depth++] = a;
    }
    // The array runs from `level` up to the root, so taking it from the end starts at the root.
    // Each step undoes ToWorldChain in reverse: subtract the position, turn back, then divide by
    // the scale.
    while (depth > 0) {
        const Transform* a = chain[--depth];
        p = a->InverseLocalRotation() * (p - a->LocalPosition()) / a->LocalScale();
    }
    return p;
}


glm::vec3 Transform::Position() const noexcept
{
    // Example: worked out at clock 40, the value holds until this transform or an ancestor takes
    // stamp 41 or higher. Changes elsewhere in the scene advance the clock but leave it valid.
    if (_positionKnown && WorldChangeStamp() <= _positionAt)
        return _position;
    _position = ToWorldChain(Parent(), _localPosition);
    _positionAt = s_changeClock;
    _positionKnown = true;
    return _position;
}

// Its own stamp must be exactly `stamp`, since any local change takes a new one; ancestors may be
// older but not newer. The initial UINT64_MAX in the set stamps matches no stamp in practice, so
// the first set is always worked out.
bool Transform::UnchangedSince(uint64_t stamp) const noexcept
{
    if (_changeStamp != stamp)
        return false;
    for (const Transform* p = Parent(); p; p = p->Parent())
        if (p->_changeStamp > stamp)
            return false;
    return true;
}

void Transform::SetPosition(const glm::vec3& world) noexcept
{
    // Bit for bit: -0 and +0 may work out differently.
    if (std::memcmp(&world, &_setPosition, sizeof world) == 0 && UnchangedSince(_setPositionAt))
        return;
    // The rotation last set depends on the chain above only: if it still
    // holds, this set leaves it holding.
    const bool rotationHolds = UnchangedSince(_setRotationAt);
    // Starts at the parent, because the local position is expressed in the parent's space and does
    // not depend on this transform's own rotation or scale.
    _localPosition = FromWorldChain(Parent(), world);
    // The stamp must be taken before it is copied to `_setPositionAt` below, and after
    // `rotationHolds` was read, which this change would otherwise turn false.
    MarkChanged();
    _setPosition = world;
    _setPositionAt = _changeStamp;
    if (rotationHolds)
        _setRotationAt = _changeStamp;
}

glm::quat Transform::Rotation() const noexcept
{
    if (_rotationKnown && WorldChangeStamp() <= _rotationAt)
        return _rotation;
    glm::quat q = _localRotation;
    // Parents are multiplied on the left, as in the matrix chain. Scale is left out, so a negative
    // scale does not mirror the result.
    for (Transform* p = Parent(); p; p = p->Parent())
        q = p->_localRotation * q;
    _rotation = q;
    _rotationAt = s_changeClock;
    _rotationKnown = true;
    return q;
}

void Transform::SetRotation(const glm::quat& world) noexcept
{
    if (std::memcmp(&world, &_setRotation, sizeof world) == 0 && UnchangedSince(_setRotationAt))
        return;
    // Turning about its own origin does not move this transform, so a position set earlier stays
    // good. It is read before MarkChanged for the same reason as in SetPosition.
    const bool positionHolds = UnchangedSince(_setPositionAt);
    Transform* p = Parent();
    // World is parent * local, so local is inverse(parent) * world. Normalizing keeps rounding
    // errors from building up over repeated sets.
    _localRotation = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
    MarkChanged();
    _setRotation = world;
    _setRotationAt = _changeStamp;
    if (positionHolds)
        _setPositionAt = _changeStamp;
}

glm::vec3 Transform::EulerAngles() const noexcept { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) noexcept { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const noexcept
{
    glm::vec3 s = _localScale;
    for (Transform* p = Parent(); p; p = p->Parent())
        s *= p->_localScale;
    return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const noexcept { return ToWorldChain(this, local); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const noexcept { return FromWorldChain(this, world); }

// Only the rotation is applied, so a direction keeps its length whatever the scale and position of
// the chain.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const noexcept { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const noexcept
{
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::Forward() const noexcept { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const noexcept { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const noexcept { return Rotation() * glm::vec3(1, 0, 0); }

void Transform::Rotate(const glm::vec3& degrees) noexcept
{
    // Multiplied on the right, so the turn is about the axes as already rotated; on the left it
    // would use the parent's axes.
    _localRotation = glm::normalize(_localRotation * QuatFromEuler(degrees));
    MarkChanged();
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) noexcept
{
    glm::vec3 dir = worldTarget - Position();
    // A target at this position gives no direction to normalize, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f)
        return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector within about 0.8 degrees of the view line leaves the sideways axis undefined.
    // With the default up this happens when looking straight up or down, and +z takes its place.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f)
        up = glm::vec3(0, 0, 1);
    // quatLookAtLH points +z at the direction, matching our forward axis.
    SetRotation(glm::quatLookAtLH(dir, up));
}

uint64_t Transform::WorldChangeStamp() const noexcept
{
    // A new value anywhere up the chain exceeds all earlier ones, so the maximum is enough to
    // detect a move.
    uint64_t stamp = _changeStamp;
    for (const Transform* p = Parent(); p; p = p->Parent())
        stamp = std::max(stamp, p->_changeStamp);
    return stamp;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    _owner->SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const noexcept { return _owner->ChildCount(); }

Transform* Transform::GetChild(size_t index) const noexcept
{
    GameObject* c = _owner->Child(index);
    return c ? &c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    GameObject* found = _owner->FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}

size_t Transform::SiblingIndex() const noexcept { return _owner->SiblingIndex(); }
void Transform::SetSiblingIndex(size_t index) { _owner->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { _owner->SetSiblingIndex(static_cast<size_t>(-1)); }

} // namespace engine
