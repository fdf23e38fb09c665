// The kicker's visible body, posed every frame from its animator: standing on
// its run-up spot, running up to the ball, the kick with the right or left
// foot (flag "is_right") and standing at the ball afterwards. It has no
// colliders: the launcher gives the ball its flight. Part of the kicker.
#pragma once

#include "engine/scene/Component.h"
#include "match/HumanLook.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Animator;
}

namespace App::Stadium {

class KickerFigure : public engine::Component {
public:
    engine::Animator* _animator = nullptr;
    // Where the ball lies (world); the run-up ends beside it.
    glm::vec3 _ballPoint{0.0f, 0.11f, -11.0f};

    void Dress(const engine::Color& kitColor, const std::string& flagPath);
    // Where the kicker's feet are now (world), for its shadow.
    [[nodiscard]] const glm::vec3& FeetPosition() const noexcept { return _feet; }
    [[nodiscard]] const HumanLook& Look() const noexcept { return _look; }

    void Pose();

    static KickerFigure* Build(engine::GameObject* kicker, engine::Animator* animator, bool withLook = true);

protected:
    void LateUpdate() override { Pose(); }

private:
    HumanLook _look;
    glm::vec3 _feet{0.0f};
};

} // namespace App::Stadium
