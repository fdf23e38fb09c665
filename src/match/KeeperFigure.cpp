#include "match/KeeperFigure.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>

namespace App::Stadium {

namespace {

// The trunk reaches the shoulders; the head sits above it, as on the visible body.
constexpr float TRUNK_LENGTH = 1.45f;
constexpr float HEAD_HEIGHT = 1.57f;
constexpr float STAND_HAND_Y = 1.25f;
constexpr float STAND_HAND_X = 0.4f;

// Moved parts wake the physics: a standing keeper leaves them alone.
void MoveTo(engine::Transform& t, const glm::vec3& p)
{
    if (glm::any(glm::greaterThan(glm::abs(t.Position() - p), glm::vec3(1e-5f)))) t.SetPosition(p);
}

engine::Transform* Part(engine::GameObject* keeper, const char* name)
{
    engine::GameObject* part = engine::GameObject::Create(name, keeper);
    part->SetTag("Keeper");
    part->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    return &part->GetTransform();
}

} // namespace

float KeeperFigure::ReachOf(float distance, float height) noexcept
{
    // Arms and body stretch further for a far ball, less for one on the ground or high up.
    const float offMiddle = std::abs(std::clamp(height, 0.0f, 1.0f) - 0.55f) / 0.45f;
    return 0.8f + 0.8f * std::clamp(distance, 0.0f, 1.0f) - 0.35f * std::min(offMiddle, 1.0f);
}

float KeeperFigure::HandHeightOf(float height) noexcept
{
    return std::max(HAND_RADIUS, FULL_HEIGHT * std::clamp(height, 0.0f, 1.0f));
}

float KeeperFigure::StretchAt(float n) noexcept
{
    // Up to full stretch by 60% of the dive, held in the air, then lying with the arms out.
    if (n <= 0.0f) return 0.0f;
    if (n < 0.6f) return std::sin(n / 0.6f * 1.5707964f);
    if (n < 1.3f) return 1.0f;
    return std::max(0.6f, 1.0f - (n - 1.3f));
}

void KeeperFigure::Pose()
{
    engine::Animator* animator = _refs.animator.Get();
    engine::Transform* trunk = _refs.trunk.Get();
    engine::Transform* head = _refs.head.Get();
    engine::Transform* leftHand = _refs.leftHand.Get();
    engine::Transform* rightHand = _refs.rightHand.Get();
    if (!animator || !trunk || !head || !leftHand || !rightHand) return;
    const glm::vec3 base = GetTransform().Position();
    const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
    const float height = animator->GetFloat(_heightParam);

    glm::vec3 left(base.x + STAND_HAND_X, STAND_HAND_Y, base.z);
    glm::vec3 right(base.x - STAND_HAND_X, STAND_HAND_Y, base.z);
    if (state.IsName("save")) {
        const float side = animator->GetFloat(_directionParam) >= 0.5f ? 1.0f : -1.0f;
        const float s = StretchAt(state.normalizedTime);
        const float reach = ReachOf(animator->GetFloat(_distanceParam), height) * s;
        const float y = glm::mix(STAND_HAND_Y, HandHeightOf(height), s);
        const glm::vec3 hands(base.x + side * reach, y, base.z);
        const glm::vec3 spread(0.0f, HAND_SPREAD, 0.0f);
        (side > 0.0f ? left : right) = hands - spread;
        (side > 0.0f ? right : left) = hands + spread;
    } else if (state.IsName("save center")) {
        // Hands together in front of the body at the ball's height.
        const float y = glm::mix(STAND_HAND_Y, HandHeightOf(height), StretchAt(state.normalizedTime));
        left = glm::vec3(base.x + 0.2f, y, base.z - 0.1f);
        right = glm::vec3(base.x - 0.2f, y, base.z - 0.1f);
    }
    // Inverse kinematics pulls each hand by its weight towards its goal, each
    // keeping its place in the pair so both hands close around the goal.
    const glm::vec3 pair = (left + right) * 0.5f;
    left = glm::mix(left, animator->GetIKPosition(engine::AvatarIKGoal::LeftHand) + (left - pair),
                    std::clamp(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0.0f, 1.0f));
    right = glm::mix(right, animator->GetIKPosition(engine::AvatarIKGoal::RightHand) + (right - pair),
                     std::clamp(animator->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f, 1.0f));
    // A glove never goes into the turf.
    left.y = std::max(left.y, HAND_RADIUS * 0.5f);
    right.y = std::max(right.y, HAND_RADIUS * 0.5f);
    MoveTo(*leftHand, left);
    MoveTo(*rightHand, right);

    // The trunk runs from the feet towards the hands, shortened so the arms stay free.
    const glm::vec3 feet(base.x, 0.0f, base.z);
    glm::vec3 toHands = (left + right) * 0.5f - feet;
    if (glm::length(toHands) < 1e-3f) toHands = glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 axis = glm::normalize(toHands);
    MoveTo(*trunk, feet + axis * (TRUNK_LENGTH * 0.5f));
    const float angle = std::atan2(-axis.x, axis.y);
    const glm::quat turn = glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f));
    if (std::abs(glm::dot(trunk->Rotation(), turn)) < 1.0f - 1e-7f) trunk->SetRotation(turn);
    MoveTo(*head, feet + axis * HEAD_HEIGHT);
    PoseLook(feet, axis, left, right);
}

void KeeperFigure::PoseLook(const glm::vec3& feet, const glm::vec3& axis, const glm::vec3& left, const glm::vec3& right)
{
    if (!_look.IsBuilt()) return;
    // The keeper faces the kicker (-z); its left is +x.
    const glm::vec3 forward(0.0f, 0.0f, -1.0f);
    glm::vec3 side = glm::cross(forward, axis);
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
    HumanPose p;
    p.forward = forward;
    const bool upright = axis.y > 0.93f;
    // Standing, the keeper waits crouched a little; in a dive the body stretches along the axis.
    const float crouch = upright ? 0.08f : 0.0f;
    p.pelvis = feet + axis * (0.92f - crouch);
    p.neck = feet + axis * (1.47f - crouch);
    p.head = feet + axis * (1.67f - crouch);
    p.shoulderL = p.neck - axis * 0.05f + side * 0.21f;
    p.shoulderR = p.neck - axis * 0.05f - side * 0.21f;
    p.handL = left;
    p.handR = right;
    p.elbowL = HumanPose::Bend(p.shoulderL, left, 0.3f, side - axis * 0.4f + forward * 0.3f);
    p.elbowR = HumanPose::Bend(p.shoulderR, right, 0.3f, -side - axis * 0.4f + forward * 0.3f);
    p.hipL = p.pelvis + side * 0.1f;
    p.hipR = p.pelvis - side * 0.1f;
    if (upright) {
        p.footL = feet + side * 0.2f + glm::vec3(0.0f, 0.06f, 0.0f);
        p.footR = feet - side * 0.2f + glm::vec3(0.0f, 0.06f, 0.0f);
    } else {
        p.footL = p.pelvis - axis * 0.86f + side * 0.14f;
        p.footR = p.pelvis - axis * 0.8f - side * 0.1f + forward * 0.1f;
        p.footL.y = std::max(p.footL.y, 0.06f);
        p.footR.y = std::max(p.footR.y, 0.06f);
    }
    p.kneeL = HumanPose::Bend(p.hipL, p.footL, 0.45f, forward + side * 0.3f);
    p.kneeR = HumanPose::Bend(p.hipR, p.footR, 0.45f, forward - side * 0.3f);
    _look.Apply(p);
}

void KeeperFigure::Dress(const engine::Color& kitColor, const std::string& flagPath, bool isFrontFlagShown)
{
    _look.SetShirtColor(kitColor);
    const std::shared_ptr<const engine::Texture> flag = flagPath.empty() ? nullptr : engine::TextureLibrary::Load(flagPath);
    _look.SetFlag(flag, true, isFrontFlagShown);
}

KeeperFigure* KeeperFigure::Build(engine::GameObject* keeper, engine::Animator* animator, bool withLook)
{
    auto* figure = keeper->AddComponent<KeeperFigure>();
    Refs r;
    r.animator = animator;
    r.trunk = Part(keeper, "Trunk");
    r.trunk->GetGameObject().AddComponent<engine::BoxCollider>()->SetSize({0.5f, TRUNK_LENGTH, 0.3f});
    r.head = Part(keeper, "Head");
    r.head->GetGameObject().AddComponent<engine::SphereCollider>()->SetRadius(HEAD_RADIUS);
    r.leftHand = Part(keeper, "LeftHand");
    r.leftHand->GetGameObject().AddComponent<engine::SphereCollider>()->SetRadius(HAND_RADIUS);
    r.rightHand = Part(keeper, "RightHand");
    r.rightHand->GetGameObject().AddComponent<engine::SphereCollider>()->SetRadius(HAND_RADIUS);
    figure->SetRefs(std::move(r));
    HumanKit kit;
    kit.gloves = engine::Color{0.95f, 0.95f, 0.9f, 1.0f};
    kit.socks = engine::Color{0.12f, 0.12f, 0.14f, 1.0f};
    if (withLook) figure->_look.Build(keeper, kit);
    figure->Pose();
    return figure;
}

} // namespace App::Stadium
