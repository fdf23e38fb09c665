// The main camera of the stadium and its three fixed views: the wide
// default view, behind the kicker, and above and behind the goal for the
// user's keeper. Moves tween position, rotation (the shortest way) and field
// of view; a move of 0 seconds is a cut. The kicker view widens its field of
// view where the screen is too narrow to hold the goal mouth with a margin
// (a phone in portrait), and keeps doing so when the window changes shape.
// Single instance in the stadium scene.
#pragma once

#include "base/Singleton.h"
#include "engine/tasks/Task.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {
class Camera;
}

namespace App::Stadium {

class MainCameraLoader : public Legacy::Singleton<MainCameraLoader> {
public:
    static constexpr float ANIMATION_DURATION = 1.0f;

    engine::Camera* MainCamera = nullptr;
    // The three views (positions, Euler angles in degrees, vertical fields
    // of view); the game's scene tunes them for its screens, tests likewise.
    struct Views {
        glm::vec3 defaultPos{0.0f, 8.4f, -62.0f}, defaultRot{8.0f, 0.0f, 0.0f};
        float defaultFOV = 80.0f;
        glm::vec3 kickerPos{0.0f, 1.7f, -13.5f}, kickerRot{6.0f, 0.0f, 0.0f};
        float kickerFOV = 48.0f;
        glm::vec3 keeperPos{0.0f, 8.7f, 5.4f}, keeperRot{41.0f, 180.0f, 0.0f};
        float keeperFOV = 67.0f;
        // What the kicker view must show whatever the screen's shape: the goal
        // mouth (posts at +-3.66, bar at 2.44) with a margin of about a metre.
        std::vector<glm::vec3> kickerFrame{{-4.3f, 0.0f, 0.0f}, {4.3f, 0.0f, 0.0f}, {-4.3f, 3.0f, 0.0f}, {4.3f, 3.0f, 0.0f}};
    };
    void SetViews(Views views) { _views = std::move(views); }
    [[nodiscard]] const Views& GetViews() const noexcept { return _views; }

    [[nodiscard]] bool IsMoving() const noexcept { return _isMoving; }

    [[nodiscard]] engine::Task IEMoveToDefaultPos(std::optional<float> duration = std::nullopt);
    [[nodiscard]] engine::Task IEMoveToKickerPos(std::optional<float> duration = std::nullopt);
    [[nodiscard]] engine::Task IEMoveToKeeperPos(std::optional<float> duration = std::nullopt);

    // The field of view of the kicker view on a screen of `aspect` (width / height).
    [[nodiscard]] float KickerFovFor(float aspect) const;

    // The smallest vertical field of view, at least `fov`, in which a camera at
    // `pos` turned by `rot` sees every one of `points` on a screen of `aspect`.
    [[nodiscard]] static float FramingFov(const glm::vec3& pos, const glm::quat& rot, float fov, float aspect,
                                          std::span<const glm::vec3> points);

    // A camera object with this loader, at the default position.
    static MainCameraLoader* Build();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Task IEMoveTo(glm::vec3 pos, glm::vec3 euler, float fov, float duration);
    Views _views;
    bool _isMoving = false;
    bool _atKickerView = false;
    float _framedAspect = 0.0f;
    int _move = 0; // the newest move owns IsMoving
};

} // namespace App::Stadium
