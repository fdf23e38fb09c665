// The match played with keys or a pad. On the user's kick the pointing keys
// (arrows, the cross, the left stick) move an aim marker over the goal mouth;
// holding the shoot key builds up the shot and letting go shoots. The hold is
// played to the ShootController as a drag from the ball towards the marker,
// whose length grows with the hold time until it reaches the marker at
// FULL_POWER_SHARE of the drag's time limit (a shorter hold falls short, as a
// short drag does); holding on past the limit fires as a drag held too long
// does. While keeping, a direction pressed or flicked dives that way, through
// the ETSwipeLoader as a swipe would. Single instance on the match screen's
// touch surface; the screen flow calls Step once a frame while the keys go to
// the match (no dialog up) and Cancel when they stop.
#pragma once

#include "base/Singleton.h"
#include "engine/input/Input.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace App::Stadium {

class MatchKeyInput : public Legacy::Singleton<MatchKeyInput> {
public:
    static constexpr float AIM_SPEED = 3.2f;        // metres a second across the goal mouth
    static constexpr float AIM_MARGIN = 0.3f;       // kept inside the posts and the bar
    static constexpr float FULL_POWER_SHARE = 0.6f; // of DraggingTimeToShoot
    static constexpr glm::vec2 AIM_START{0.0f, 1.2f};

    // One frame of the keys: where they point (x right, y up), the shoot key
    // pressed, held and let go, and a direction pressed this frame.
    struct Keys {
        glm::vec2 pointing{0.0f};
        bool shootDown = false;
        bool shootHeld = false;
        bool shootUp = false;
        std::optional<engine::Direction> direction;
    };
    // `dt`: the frame's game time (the drag's time limit runs on it).
    void Step(const Keys& keys, float dt);
    // The keys stop going to the match: a shot being held ends without a shot.
    void Cancel();

    // The marker on the goal mouth: metres from the middle of the goal line, y up.
    [[nodiscard]] glm::vec2 Aim() const noexcept { return _aim; }
    [[nodiscard]] glm::vec3 AimWorld() const;
    // The marker is shown on the user's kick once the keys have been used in this match.
    [[nodiscard]] bool IsMarkerShown() const;
    [[nodiscard]] bool IsCharging() const noexcept { return _charging; }
    // The share of the way from the ball to the marker the hold has reached (0..1).
    [[nodiscard]] float Power() const;
    // The drag's end for a hold of `hold` seconds with a time limit of `limit`, in screen points.
    [[nodiscard]] static glm::vec2 DragPoint(glm::vec2 ball, glm::vec2 marker, float hold, float limit) noexcept;

private:
    [[nodiscard]] std::optional<glm::vec2> ScreenOf(const glm::vec3& world) const;
    void Dive(engine::Direction direction);

    glm::vec2 _aim = AIM_START;
    glm::vec2 _ballPoint{0.0f};
    glm::vec2 _lastPoint{0.0f};
    float _hold = 0.0f;
    bool _charging = false;
    bool _used = false;
    const void* _kickBall = nullptr; // the ball of the kick the aim was set for
};

} // namespace App::Stadium
