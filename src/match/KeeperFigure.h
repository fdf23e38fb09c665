// The goalkeeper's body as rigid parts: a trunk box up to the shoulders, a
// head sphere and two hand spheres, each a kinematic body tagged "Keeper"
// that follows the pose the animator's state and blend parameters give
// (standing, side-stepping, the side dive, the centre save), with the hands
// pulled towards their IK goals. A dive to either side is the mirror of the
// other: the dive-side hand leads low, the other comes over the top. The visible
// body (kit, gloves, flags) follows the same pose. The keeper template
// carries one; posing runs after the animators every frame.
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

class KeeperFigure : public engine::Component {
public:
    static constexpr float HAND_RADIUS = 0.16f;
    static constexpr float HEAD_RADIUS = 0.13f;
    // Half the gap between the hands' centres in a dive (they stay overlapped).
    static constexpr float HAND_SPREAD = 0.14f;
    // Ball height of a full "height" blend: the keeper's blend spans 0 to this.
    static constexpr float FULL_HEIGHT = 2.0f;

    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::Transform> trunk;
        engine::Ref<engine::Transform> head;
        engine::Ref<engine::Transform> leftHand;
        engine::Ref<engine::Transform> rightHand;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // How far the hands reach sideways at full stretch for a blend.
    [[nodiscard]] static float ReachOf(float distance, float height) noexcept;
    // Height of the hands' centre at full stretch for the "height" blend: the ball's own height.
    [[nodiscard]] static float HandHeightOf(float height) noexcept;
    // Share of a full stretch at a normalised dive time.
    [[nodiscard]] static float StretchAt(float normalizedTime) noexcept;

    // Poses the parts from the animator now.
    void Pose();

    // Shirt in the kit colour, the flag on the back and, unless hidden, on the chest.
    void Dress(const engine::Color& kitColor, const std::string& flagPath, bool isFrontFlagShown);
    [[nodiscard]] const HumanLook& Look() const noexcept { return _look; }
    // A replay poses the look itself for a while; the figure poses it again after.
    [[nodiscard]] HumanLook& Look() noexcept { return _look; }

    // The parts under `keeper`, driven by `animator`.
    static KeeperFigure* Build(engine::GameObject* keeper, engine::Animator* animator, bool withLook = true);

protected:
    void LateUpdate() override { Pose(); }

private:
    void PoseLook(const glm::vec3& feet, const glm::vec3& axis, const glm::vec3& left, const glm::vec3& right);
    Refs _refs;
    engine::AnimatorParam _heightParam{"height"};
    engine::AnimatorParam _directionParam{"direction"};
    engine::AnimatorParam _distanceParam{"distance"};
    HumanLook _look;
};

} // namespace App::Stadium
