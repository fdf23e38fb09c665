// Position, rotation and scale of a scene object, local to its parent, with
// the world values derived through the parent chain. Owned by its GameObject;
// the hierarchy itself (parent, children, sibling order) lives there too and
// is reached from here for convenience.
#pragma once

#include "engine/scene/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& GetGameObject() const noexcept { return *_owner; }
    // The owner as an Object: a Ref to a transform lives as long as it does.
    [[nodiscard]] const Object& OwnerObject() const noexcept;

    [[nodiscard]] const glm::vec3& LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) noexcept
    {
        _localPosition = p;
        MarkChanged();
    }
    [[nodiscard]] const glm::quat& LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const glm::quat& r) noexcept
    {
        _localRotation = glm::normalize(r);
        MarkChanged();
    }
    [[nodiscard]] const glm::vec3& LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const glm::vec3& s) noexcept
    {
        _localScale = s;
        MarkChanged();
    }
    // Euler angles in degrees (x, then y, then z as a rotation order of z-x-y).
    [[nodiscard]] glm::vec3 LocalEulerAngles() const noexcept;
    void SetLocalEulerAngles(const glm::vec3& degrees) noexcept;

    [[nodiscard]] glm::vec3 Position() const noexcept;
    void SetPosition(const glm::vec3& world) noexcept;
    [[nodiscard]] glm::quat Rotation() const noexcept;
    void SetRotation(const glm::quat& world) noexcept;
    [[nodiscard]] glm::vec3 EulerAngles() const noexcept;
    void SetEulerAngles(const glm::vec3& degrees) noexcept;
    // The world scale, ignoring rotation (as good as it gets for skewed parents).
    [[nodiscard]] glm::vec3 LossyScale() const noexcept;

    [[nodiscard]] glm::mat4 LocalMatrix() const noexcept;
    [[nodiscard]] glm::mat4 LocalToWorldMatrix() const noexcept;
    [[nodiscard]] glm::mat4 WorldToLocalMatrix() const noexcept;
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const noexcept;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const noexcept;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const noexcept;
    [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& world) const noexcept;

    [[nodiscard]] glm::vec3 Forward() const noexcept; // +z
    [[nodiscard]] glm::vec3 Up() const noexcept;      // +y
    [[nodiscard]] glm::vec3 Right() const noexcept;   // +x

    void Translate(const glm::vec3& worldDelta) noexcept { SetPosition(Position() + worldDelta); }
    // Rotates about the local axes by Euler degrees.
    void Rotate(const glm::vec3& degrees) noexcept;
    // Turns +z towards the world point.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0.f, 1.f, 0.f}) noexcept;

    // Change stamps: every change of local values or parent takes the next
    // value of one clock, so a world pose can only have moved if a stamp up
    // the chain is above the clock's value when it was last read (the physics
    // sync skips bodies that did not move).
    [[nodiscard]] uint64_t ChangeStamp() const noexcept { return _changeStamp; }
    // The largest stamp of this transform and its ancestors.
    [[nodiscard]] uint64_t WorldChangeStamp() const noexcept;
    [[nodiscard]] static uint64_t LatestChangeStamp() noexcept { return s_changeClock; }
    void MarkChanged() noexcept { _changeStamp = ++s_changeClock; }

    // Hierarchy, forwarded to the GameObject.
    [[nodiscard]] Transform* Parent() const noexcept { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] size_t ChildCount() const noexcept;
    [[nodiscard]] Transform* GetChild(size_t index) const noexcept;
    // A descendant by a "/"-separated path of names ("Top/Title").
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] size_t SiblingIndex() const noexcept;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;

    GameObject* _owner;
    // The parent object's transform, kept by GameObject::SetParent: the world
    // values walk up this chain, several times a step for every body.
    Transform* _parent = nullptr;
    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    uint64_t _changeStamp = 0;
    static inline uint64_t s_changeClock = 0;
    // The world position and rotation as last worked out, with the clock
    // then: still right while no stamp up the chain is above it (a walk
    // over stamps is cheaper than one over rotations).
    mutable uint64_t _positionAt = 0, _rotationAt = 0;
    mutable bool _positionKnown = false, _rotationKnown = false;
    mutable glm::vec3 _position{0.f};
    mutable glm::quat _rotation{1.f, 0.f, 0.f, 0.f};
    // glm::inverse(_localRotation) as of the change stamp `_inverseAt`: every
    // world-to-local move divides by it at each level of the chain.
    mutable uint64_t _inverseAt = UINT64_MAX;
    mutable glm::quat _inverseRotation{1.f, 0.f, 0.f, 0.f};
    // The world position and rotation last set, with the stamp they took:
    // the same value again, with no change on the chain since, works out to
    // the same local value, so it is not worked out (nor stamped) again.
    glm::vec3 _setPosition{0.f};
    glm::quat _setRotation{1.f, 0.f, 0.f, 0.f};
    uint64_t _setPositionAt = UINT64_MAX, _setRotationAt = UINT64_MAX;
    [[nodiscard]] bool UnchangedSince(uint64_t stamp) const noexcept;

    friend glm::vec3 FromWorldChain(const Transform* level, glm::vec3 p) noexcept;
    // A level that only moves: its rotation the identity (w 1, zero axis),
    // its scale 1 and no -0 in its position. Carrying a finite point up through
    // it is then adding its position, bit for bit: scaling by 1 and turning by
    // the identity only add zeros, whose sign the +0 or non-zero position
    // below settles the same way. Most holders of the scene are such levels.
    mutable uint64_t _plainAt = UINT64_MAX;
    mutable bool _plain = false;
    [[nodiscard]] bool OnlyMoves() const noexcept
    {
        if (_plainAt != _changeStamp) {
            const auto noMinusZero = [](float v) { return v != 0.f || !std::signbit(v); };
            _plain = _localRotation.w == 1.f && _localRotation.x == 0.f && _localRotation.y == 0.f
                     && _localRotation.z == 0.f && _localScale == glm::vec3(1.f) && noMinusZero(_localPosition.x)
                     && noMinusZero(_localPosition.y) && noMinusZero(_localPosition.z);
            _plainAt = _changeStamp;
        }
        return _plain;
    }
    friend glm::vec3 ToWorldChain(const Transform* level, glm::vec3 p) noexcept;
    [[nodiscard]] const glm::quat& InverseLocalRotation() const noexcept
    {
        if (_inverseAt != _changeStamp) {
            _inverseRotation = glm::inverse(_localRotation);
            _inverseAt = _changeStamp;
        }
        return _inverseRotation;
    }
};

// Euler degrees (applied z, then x, then y) to a rotation and back.
[[nodiscard]] glm::quat QuatFromEuler(const glm::vec3& degrees) noexcept;
[[nodiscard]] glm::vec3 EulerFromQuat(const glm::quat& q) noexcept;

} // namespace engine
