/*
 * Moves the camera between its fixed views and keeps the kicker view wide enough for its frame
 * points. The three public moves record whether the kicker view is the goal, then share IEMoveTo,
 * which cuts or tweens. LateUpdate takes over the field of view only once a move to the kicker
 * view has ended, so it does not compete with the tween.
 */
#include "match/MainCameraLoader.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/TweenManager.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace App::Stadium {

void MainCameraLoader::Awake()
{
    if (!MainCamera) MainCamera = GetComponent<engine::Camera>();
    // Only the position is set here; rotation and field of view wait for the first move.
    GetTransform().SetPosition(_views.defaultPos);
}

float MainCameraLoader::FramingFov(const glm::vec3& pos, const glm::quat& rot, float fov, float aspect,
                                   std::span<const glm::vec3> points)
{
    if (aspect <= 0.0f) return fov;
    const glm::quat toCamera = glm::inverse(rot);
    float tanHalf = std::tan(glm::radians(fov) * 0.5f);
    for (const glm::vec3& point : points) {
        const glm::vec3 c = toCamera * (point - pos);
        if (c.z <= 0.05f) continue; // behind the camera: no angle shows it
        // Works in tangents of the half angle, with the sideways one divided by the aspect to make
        // it vertical. A point 4 aside and 10 ahead at aspect 0.5 needs 4 / (10 * 0.5) = 0.8,
        // about 77 degrees.
        tanHalf = std::max({tanHalf, std::abs(c.y) / c.z, std::abs(c.x) / (c.z * aspect)});
    }
    // The cap wins over the points: on an extremely narrow screen some may stay outside.
    return std::min(glm::degrees(2.0f * std::atan(tanHalf)), 120.0f);
}

float MainCameraLoader::KickerFovFor(float aspect) const
{
    return FramingFov(_views.kickerPos, engine::QuatFromEuler(_views.kickerRot), _views.kickerFOV, aspect, _views.kickerFrame);
}

void MainCameraLoader::LateUpdate()
{
    // A window that changes shape while the kicker view shows reframes it.
    if (!_atKickerView || _isMoving || !MainCamera) return;
    const float aspect = engine::Screen::Aspect();
    if (aspect == _framedAspect) return;
    _framedAspect = aspect;
    MainCamera->fieldOfView = KickerFovFor(aspect);
}

engine::Task MainCameraLoader::IEMoveToDefaultPos(std::optional<float> duration)
{
    _atKickerView = false;
    return IEMoveTo(_views.defaultPos, _views.defaultRot, _views.defaultFOV, duration.value_or(ANIMATION_DURATION));
}

engine::Task MainCameraLoader::IEMoveToKickerPos(std::optional<float> duration)
{
    _atKickerView = true;
    // Remembered so that LateUpdate reframes after the move only if the window changed shape
    // meanwhile.
    _framedAspect = engine::Screen::Aspect();
    return IEMoveTo(_views.kickerPos, _views.kickerRot, KickerFovFor(_framedAspect), duration.value_or(ANIMATION_DURATION));
}

engine::Task MainCameraLoader::IEMoveToKeeperPos(std::optional<float> duration)
{
    _atKickerView = false;
    return IEMoveTo(_views.keeperPos, _views.keeperRot, _views.keeperFOV, duration.value_or(ANIMATION_DURATION));
}

engine::Task MainCameraLoader::IEMoveTo(glm::vec3 pos, glm::vec3 euler, float fov, float duration)
{
    engine::Transform& self = GetTransform();
    // Ends the tween of an earlier move, which would otherwise keep writing the same transform.
    engine::TweenManager::Kill(this);
    // A replaced move still wakes from its wait. If move 1 wakes while move 2 runs, 1 no longer
    // equals _move and IsMoving stays true.
    const int move = ++_move;
    _isMoving = true;
    if (duration <= 0.0f) {
        self.SetPosition(pos);
        self.SetEulerAngles(euler);
        if (MainCamera) MainCamera->fieldOfView = fov;
    } else {
        const glm::vec3 fromPos = self.Position();
        const glm::quat fromRot = self.Rotation();
        // Sets the end angles just to read them back as a quaternion, then restores the start
        // rotation before the tween begins.
        self.SetEulerAngles(euler);
        const glm::quat toRot = self.Rotation();
        self.SetRotation(fromRot);
        const float fromFov = MainCamera ? MainCamera->fieldOfView : fov;
        engine::TweenManager::Value<float>(
            0.0f, 1.0f, duration,
            [this, fromPos, pos, fromRot, toRot, fromFov, fov](const float& e) {
                engine::Transform& t = GetTransform();
                t.SetPosition(glm::mix(fromPos, pos, e));
                t.SetRotation(glm::slerp(fromRot, toRot, e)); // slerp takes the shortest way
                if (MainCamera) MainCamera->fieldOfView = glm::mix(fromFov, fov, e);
            },
            {}, this);
        co_await engine::WaitForSeconds{duration};
    }
    if (move == _move) _isMoving = false;
    co_return;
}

MainCameraLoader* MainCameraLoader::Build()
{
    engine::GameObject* object = engine::GameObject::Create("MainCamera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* loader = object->AddComponent<MainCameraLoader>();
    loader->MainCamera = camera;
    return loader;
}

} // namespace App::Stadium
