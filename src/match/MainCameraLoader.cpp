#include "match/MainCameraLoader.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/TweenManager.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace App::Stadium {

void MainCameraLoader::Awake()
{
    if (!MainCamera) MainCamera = GetComponent<engine::Camera>();
    GetTransform().SetPosition(_defaultPos);
}

engine::Task MainCameraLoader::IEMoveToDefaultPos(std::optional<float> duration)
{
    return IEMoveTo(_defaultPos, _defaultRot, _defaultFOV, duration.value_or(ANIMATION_DURATION));
}

engine::Task MainCameraLoader::IEMoveToKickerPos(std::optional<float> duration)
{
    return IEMoveTo(_kickerPos, _kickerRot, _kickerFOV, duration.value_or(ANIMATION_DURATION));
}

engine::Task MainCameraLoader::IEMoveToKeeperPos(std::optional<float> duration)
{
    return IEMoveTo(_keeperPos, _keeperRot, _keeperFOV, duration.value_or(ANIMATION_DURATION));
}

engine::Task MainCameraLoader::IEMoveTo(glm::vec3 pos, glm::vec3 euler, float fov, float duration)
{
    engine::Transform& self = GetTransform();
    engine::TweenManager::Kill(this);
    const int move = ++_move;
    _isMoving = true;
    if (duration <= 0.0f) {
        self.SetPosition(pos);
        self.SetEulerAngles(euler);
        if (MainCamera) MainCamera->fieldOfView = fov;
    } else {
        const glm::vec3 fromPos = self.Position();
        const glm::quat fromRot = self.Rotation();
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
