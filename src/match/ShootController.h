// Turns the user's press, drag and release on the match's touch surface into
// a shot: the press must start on the ball, the finger must move up by at
// least _minDistance pixels, and the shot goes to the world point under the
// finger at release. A drag still going after DraggingTimeToShoot seconds
// fires where it points: its line from the press through the finger, carried
// on until it reaches the goal (AIM_HEIGHT up or AIM_SIDE out), never shortened.
// The path the finger drew on the way gives the shot its curl (ShotCurl).
// Single instance on the match screen's touch surface; screen points are
// pixels from the bottom left (the camera's convention).
#pragma once

#include "base/Singleton.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace App::Stadium {

class ShootController : public Legacy::Singleton<ShootController> {
public:
    static constexpr float RAY_LENGTH = 100.0f;
    // Where a drag cut short by the time limit is carried to: this high (four
    // fifths of the bar) or this far out (half a metre inside a post).
    static constexpr float AIM_HEIGHT = 1.95f;
    static constexpr float AIM_SIDE = 3.16f;

    // Casts the pick ray through a screen point; by default from the main camera.
    std::function<std::optional<engine::PhysicsHit>(glm::vec2)> CastRay;

    void OnPointerDown(glm::vec2 screenPoint);
    void OnDrag(glm::vec2 screenPoint);
    void OnPointerUp(glm::vec2 screenPoint);

    // The shortest accepted drag for a screen `screenHeight` pixels high.
    [[nodiscard]] static int MinDistanceFor(int screenHeight) noexcept { return screenHeight * 100 / 1024; }

    [[nodiscard]] float MinDistance() const noexcept { return _minDistance; }
    [[nodiscard]] bool IsDragging() const noexcept { return _isDragging; }
    [[nodiscard]] float EnterTime() const noexcept { return _enterTime; }
    [[nodiscard]] bool HasDown() const noexcept { return static_cast<bool>(_down); }
    // The share of the drag's time limit still left (1 when no drag runs).
    [[nodiscard]] float TimeLeftShare() const noexcept;
    // The points of the drag so far, from the press on.
    [[nodiscard]] const std::vector<glm::vec2>& Path() const noexcept { return _path; }
    // At most this many points are kept; a longer drag keeps every other one.
    static constexpr size_t MAX_PATH_POINTS = 256;

protected:
    void Awake() override;
    void Update() override;

private:
    void Release(glm::vec2 p);
    // The screen point a drag held at `p` points to on the goal.
    [[nodiscard]] glm::vec2 CarriedToGoal(glm::vec2 p) const;
    [[nodiscard]] std::optional<engine::PhysicsHit> Cast(glm::vec2 p) const;
    void AddPathPoint(glm::vec2 p);

    glm::vec3 _startPos{0.0f};
    glm::vec3 _curPos{0.0f};
    glm::vec2 _lastPointer{0.0f};
    std::vector<glm::vec2> _path;
    engine::Ref<engine::GameObject> _down;
    float _minDistance = 0.0f;
    float _enterTime = 0.0f;
    bool _isDragging = false;
};

} // namespace App::Stadium
