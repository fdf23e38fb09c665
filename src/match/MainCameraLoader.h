// The main camera of the stadium and its three fixed views: the wide
// default view, behind the kicker, and above and behind the goal for the
// user's keeper. Moves tween position, rotation (the shortest way) and field
// of view; a move of 0 seconds is a cut. Single instance in the stadium scene.
#pragma once

#include "engine/tasks/Task.h"
#include "shell/Singleton.h"

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class Camera;
}

namespace App::Stadium {

class MainCameraLoader : public Legacy::Singleton<MainCameraLoader> {
public:
    static constexpr float ANIMATION_DURATION = 1.0f;

    engine::Camera* MainCamera = nullptr;
    glm::vec3 _defaultPos{0.0f, 8.4f, -62.0f}, _defaultRot{8.0f, 0.0f, 0.0f};
    float _defaultFOV = 80.0f;
    glm::vec3 _kickerPos{0.0f, 1.7f, -13.5f}, _kickerRot{6.0f, 0.0f, 0.0f};
    float _kickerFOV = 48.0f;
    glm::vec3 _keeperPos{0.0f, 8.7f, 5.4f}, _keeperRot{41.0f, 180.0f, 0.0f};
    float _keeperFOV = 67.0f;

    [[nodiscard]] bool IsMoving() const noexcept { return _isMoving; }

    [[nodiscard]] engine::Task IEMoveToDefaultPos(std::optional<float> duration = std::nullopt);
    [[nodiscard]] engine::Task IEMoveToKickerPos(std::optional<float> duration = std::nullopt);
    [[nodiscard]] engine::Task IEMoveToKeeperPos(std::optional<float> duration = std::nullopt);

    // A camera object with this loader, at the default position.
    static MainCameraLoader* Build();

protected:
    void Awake() override;

private:
    engine::Task IEMoveTo(glm::vec3 pos, glm::vec3 euler, float fov, float duration);
    bool _isMoving = false;
    int _move = 0; // the newest move owns IsMoving
};

} // namespace App::Stadium
