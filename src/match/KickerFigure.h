// The kicker's visible body, posed every frame from its animator: standing on
// its run-up spot, running up to the ball, the kick with the right or left
// foot (flag "is_right") and standing at the ball afterwards. It has no
// colliders: the launcher gives the ball its flight. Once it has a kick to
// watch, it fades to see-through within a few frames whenever it stands in
// the main camera's line of sight to the ball or the aim, and comes back
// when the view has been clear a moment. Its tell (SetTell) turns the last
// steps of the run-up, the lean and the planted foot towards a side. Part of
// the kicker.
#pragma once

#include "engine/anim/AnimatorParam.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/HumanLook.h"

#include <glm/vec3.hpp>

#include <string>
#include <utility>

namespace engine {
class Animator;
}

namespace App::Stadium {

class KickerFigure : public engine::Component {
public:
    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::Animator> animator;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // Where the ball lies (world); the run-up ends beside it. The kicker sets it from its launcher.
    void SetBallPoint(const glm::vec3& point) noexcept { _ballPoint = point; }
    [[nodiscard]] const glm::vec3& BallPoint() const noexcept { return _ballPoint; }

    void Dress(const engine::Color& kitColor, const std::string& flagPath);
    // Where the kicker's feet are now (world), for its shadow.
    [[nodiscard]] const glm::vec3& FeetPosition() const noexcept { return _feet; }
    [[nodiscard]] const HumanLook& Look() const noexcept { return _look; }
    // A replay poses the look itself for a while; the figure poses it again after.
    [[nodiscard]] HumanLook& Look() noexcept { return _look; }

    // See-through opacity while in the way, and how fast it gets there (real seconds).
    static constexpr float FADED_OPACITY = 0.35f;
    static constexpr float FADE_OUT_TIME = 0.06f;
    static constexpr float FADE_IN_TIME = 0.3f;
    // How long the view stays clear before the figure comes back.
    static constexpr float CLEAR_HOLD_TIME = 0.25f;

    // The side to show, -1 to 1 (KickerTell::Shown): how far the approach,
    // the lean and the plant foot turn towards +x; 0 runs straight at the goal.
    void SetTell(float shown) noexcept { _tell = shown; }
    [[nodiscard]] float Tell() const noexcept { return _tell; }
    // At a whole tell: the approach and the plant foot turn this far (degrees),
    // the run-up swings out this far the other way, the body leans this far over.
    static constexpr float TELL_TURN_DEGREES = 35.0f;
    static constexpr float TELL_SWING = 0.6f;
    static constexpr float TELL_LEAN = 0.35f;

    void Pose();
    // From now on keep the camera's view of `ball` and of the aim `target` clear.
    void Watch(engine::GameObject* ball, const glm::vec3& target);
    void Fade(float realSeconds);

    static KickerFigure* Build(engine::GameObject* kicker, engine::Animator* animator, bool withLook = true);

protected:
    void LateUpdate() override;

private:
    Refs _refs;
    engine::AnimatorParam _isRightParam{"is_right"};
    glm::vec3 _ballPoint{0.0f, 0.11f, -11.0f};
    HumanLook _look;
    glm::vec3 _feet{0.0f};
    bool _watching = false;
    engine::Ref<engine::GameObject> _ball;
    glm::vec3 _target{0.0f};
    float _clearFor = CLEAR_HOLD_TIME;
    float _tell = 0.0f;
};

} // namespace App::Stadium
