#include "match/ReplayCameraLoader.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/scene/GameObject.h"
#include "match/MainCameraLoader.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace App::Stadium {

namespace {

// The goal mouth (posts at +-3.66, bar at 2.44) with a little grass and sky round it.
constexpr std::array<glm::vec3, 4> kReplayGoalFrame{{{-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {-4.0f, 2.8f, 0.0f},
                                                     {4.0f, 2.8f, 0.0f}}};
// The share of the picture's half-size the ball keeps from its edge.
constexpr float kReplayBallMargin = 0.85f;

// The goal frame's corners and the ball.
std::array<glm::vec3, 5> ReplayFramePoints(const glm::vec3& ball)
{
    return {kReplayGoalFrame[0], kReplayGoalFrame[1], kReplayGoalFrame[2], kReplayGoalFrame[3], ball};
}

glm::quat ReplayLookAt(const glm::vec3& position, const glm::vec3& target)
{
    const glm::vec3 dir = target - position;
    if (glm::length(dir) < 1e-4f) return {1.0f, 0.0f, 0.0f, 0.0f};
    return glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The middle of the goal frame and the ball together.
glm::vec3 ReplayMiddle(const glm::vec3& ball)
{
    const auto points = ReplayFramePoints(ball);
    glm::vec3 lo = points.front(), hi = points.front();
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return (lo + hi) * 0.5f;
}

bool ReplayShowsBall(const glm::vec3& position, const glm::quat& rotation, float fov, float aspect,
                     const glm::vec3& ball)
{
    engine::CameraView view;
    view.position = position;
    view.rotation = rotation;
    view.fieldOfView = fov;
    view.aspect = aspect;
    const auto at = view.WorldToScreen(ball, {2.0f, 2.0f});
    return at && std::abs(at->x - 1.0f) <= kReplayBallMargin && std::abs(at->y - 1.0f) <= kReplayBallMargin;
}

} // namespace

glm::quat ReplayCameraLoader::AimFor(const glm::vec3& position, float fieldOfView, float aspect, const glm::vec3& ball)
{
    const glm::vec3 middle = ReplayMiddle(ball);
    // From the middle towards the ball, as little as keeps it in the picture.
    for (float share = 0.0f; share < 1.0f; share += 0.05f) {
        const glm::quat rotation = ReplayLookAt(position, glm::mix(middle, ball, share));
        if (ReplayShowsBall(position, rotation, fieldOfView, aspect, ball)) return rotation;
    }
    return ReplayLookAt(position, ball);
}

ReplayCameraLoader::Shot ReplayCameraLoader::ShotFor(std::span<const glm::vec3> ballPath, float aspect)
{
    // The side away from the ball's end: the shot comes across the picture
    // into the far part of the goal rather than straight at the lens.
    const float endX = ballPath.empty() ? 0.0f : ballPath.back().x;
    const float side = endX > 0.0f ? -1.0f : 1.0f;
    Shot shot{{SIDE_POSITION.x * side, SIDE_POSITION.y, SIDE_POSITION.z}, BASE_FOV};
    for (const glm::vec3& ball : ballPath) {
        if (ball.z < -FRAMED_DISTANCE) continue;
        const auto points = ReplayFramePoints(ball);
        const glm::quat rotation = ReplayLookAt(shot.position, ReplayMiddle(ball));
        shot.fieldOfView =
            std::max(shot.fieldOfView, MainCameraLoader::FramingFov(shot.position, rotation, BASE_FOV, aspect, points));
    }
    // Wide enough that the ball stays inside the margin AimFor keeps, so the
    // camera has no need to turn off the goal mouth while the ball is near.
    const float tanHalf = std::tan(glm::radians(shot.fieldOfView) * 0.5f) / kReplayBallMargin;
    shot.fieldOfView = std::min(glm::degrees(2.0f * std::atan(tanHalf)), MAX_FOV);
    return shot;
}

glm::vec3 ReplayCameraLoader::WayIn(std::span<const glm::vec3> ballPath)
{
    for (const glm::vec3& ball : ballPath)
        if (ball.z >= -FRAMED_DISTANCE) return ball;
    return ballPath.empty() ? glm::vec3(0.0f) : ballPath.back();
}

void ReplayCameraLoader::Frame(std::span<const glm::vec3> ballPath, float aspect)
{
    const Shot shot = ShotFor(ballPath, aspect);
    GetTransform().SetPosition(shot.position);
    if (MyCamera) MyCamera->fieldOfView = shot.fieldOfView;
    _wayIn = WayIn(ballPath);
    Follow(ballPath.empty() ? _wayIn : ballPath.front(), aspect);
}

void ReplayCameraLoader::Follow(const glm::vec3& ball, float aspect)
{
    const float fov = MyCamera ? MyCamera->fieldOfView : BASE_FOV;
    const glm::vec3& held = ball.z < -FRAMED_DISTANCE ? _wayIn : ball;
    GetTransform().SetRotation(AimFor(GetTransform().Position(), fov, aspect, held));
}

ReplayCameraLoader* ReplayCameraLoader::Build()
{
    engine::GameObject* object = engine::GameObject::Create("ReplayCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetEnabled(false);
    auto* loader = object->AddComponent<ReplayCameraLoader>();
    loader->MyCamera = camera;
    return loader;
}

} // namespace App::Stadium
