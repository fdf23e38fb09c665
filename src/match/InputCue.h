// Tells the player when a touch on the match counts. On the user's kick a
// ring of dots round the ball beats from the moment a drag is taken until the
// shot, and while a drag runs a second ring empties with the drag's time
// limit. On the user's keeping turn the goal mouth's outline and a ring round
// the ball flash for a second when a swipe starts to count. A player on keys
// or a pad sees the aim marker over the goal (MatchKeyInput) with an inner
// ring that fills with the shot's power while the shoot key is held. It reads the same gate the touch input obeys
// (MatchStateLoader::IsInputOpen), so it cannot show open while presses are
// still dropped. Made with the match's UI, above the pitch and under the words.
#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Image;
}

namespace App::Stadium {

class InputCue : public engine::Component {
public:
    static constexpr int RING_DOTS = 36;
    static constexpr int GOAL_DOTS = 48;
    static constexpr float BEAT_SECONDS = 0.8f;  // one swell of the ball's ring
    static constexpr float FLASH_SECONDS = 1.0f; // the goal outline's flash
    static constexpr float GLOW_RADII = 2.1f;    // ring radius in ball radii
    static constexpr float TIMER_RADII = 2.9f;
    static constexpr int AIM_DOTS = 24;
    static constexpr float AIM_RADIUS = 46.0f; // canvas units

    [[nodiscard]] bool IsBallCueShown() const noexcept { return _ballCue; }
    [[nodiscard]] bool IsGoalCueShown() const noexcept { return _goalCue; }
    // The share of the timer ring drawn: 0 when no drag runs.
    [[nodiscard]] float RingFill() const noexcept { return _ringFill; }
    [[nodiscard]] bool IsAimShown() const noexcept { return _aimShown; }

    static InputCue* Build(engine::GameObject* parent);

protected:
    void LateUpdate() override;

private:
    // Where a world point lands on this canvas (false when behind the camera).
    [[nodiscard]] bool ToCanvas(const glm::vec3& world, glm::vec2& out) const;
    void PlaceRing(std::vector<engine::Image*>& dots, glm::vec2 centre, float radius, float dotSize, int shown,
                   float alpha);
    void PlaceGoal(float alpha);
    void PlaceAim();
    // Turns the dots off unless they are off already (a row of dots is off
    // most frames; going over them all every frame was a loop per dot).
    static void Hide(std::vector<engine::Image*>& dots, bool& hidden);

    std::vector<engine::Image*> _glow, _timer, _goal, _aim, _aimPower;
    bool _glowHidden = true, _timerHidden = true, _goalHidden = true, _aimHidden = true, _aimPowerHidden = true;
    bool _aimShown = false;
    bool _ballCue = false;
    bool _goalCue = false;
    bool _wasKeeperOpen = false;
    float _ringFill = 0.0f;
    float _beat = 0.0f;
    float _flashLeft = 0.0f;
};

} // namespace App::Stadium
