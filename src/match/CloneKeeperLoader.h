// The invisible copy of the goalkeeper that measures a dive: it plays the
// dive with the keeper's blend parameters, and the distances of its two hand
// points from its body are how far a dive reaches on each side; its state's
// length is how long a dive takes. Single instance, part of the keeper.
#pragma once

#include "base/Singleton.h"
#include "engine/anim/AnimatorParam.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <utility>

namespace engine {
class Animator;
}

namespace App::Stadium {

class CloneKeeperLoader : public Legacy::Singleton<CloneKeeperLoader> {
public:
    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::Transform> leftPoint;
        engine::Ref<engine::Transform> rightPoint;
        engine::Ref<engine::Animator> animator;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    [[nodiscard]] float LeftDistance() const noexcept { return _leftDistance; }
    [[nodiscard]] float RightDistance() const noexcept { return _rightDistance; }

    // Places the hand points for the clone's current blend and measures them.
    void Measure();

    // The clone under `parent` at the keeper's local origin.
    static CloneKeeperLoader* Build(engine::GameObject* parent);

protected:
    void FixedUpdate() override { Measure(); }

private:
    Refs _refs;
    engine::AnimatorParam _distanceParam{"distance"};
    engine::AnimatorParam _heightParam{"height"};
    float _leftDistance = 0.0f;
    float _rightDistance = 0.0f;
    // What the last measure saw: a blend and the transform clock.
    bool _measured = false;
    const engine::Transform* _measuredLeft = nullptr;
    const engine::Transform* _measuredRight = nullptr;
    float _measuredDistance = 0.0f;
    float _measuredHeight = 0.0f;
    uint64_t _measuredStamp = 0;
};

} // namespace App::Stadium
