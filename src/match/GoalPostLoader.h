// The goal of a kick: the frame and net colliders ("Pole", "Net"), the
// reference points that bound the goal mouth, the boxes that name where a
// goal went in, the three catch areas of the user's swipe and the box of the
// opponent's targets. Single instance, rebuilt by the stadium for every kick;
// Build() lays it out on the world layout (goal line z = 0, posts at
// x = +-3.66, crossbar at 2.44, back of the net at z = 2).
#pragma once

#include "base/GoalPostArea.h"
#include "base/Singleton.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"

namespace App::Stadium {

class GoalPostLoader : public Legacy::Singleton<GoalPostLoader> {
public:
    using Area = GoalPostArea;

    static constexpr float POST_X = 3.66f;
    static constexpr float CROSSBAR_Y = 2.44f;
    static constexpr float BACK_Z = 2.0f;
    static constexpr float POST_RADIUS = 0.06f;

    // The boxes that classify a goal, looked up in this order.
    engine::Bounds TopArea;
    engine::Bounds LeftArea;
    engine::Bounds RightArea;
    engine::Bounds LeftCornerArea;
    engine::Bounds RightCorverArea;

    engine::Transform* AimArea = nullptr;
    engine::Transform* LeftPoint = nullptr;
    engine::Transform* RightPoint = nullptr;
    engine::Transform* TopPoint = nullptr;
    engine::Transform* BotPoint = nullptr;
    engine::Transform* BackPoint = nullptr;
    engine::BoxCollider* CatchAreaLeft = nullptr;
    engine::BoxCollider* CatchAreaMid = nullptr;
    engine::BoxCollider* CatchAreaRight = nullptr;

    // The goal-area name of a point inside the mouth (Normal when no box holds it).
    [[nodiscard]] Area Classify(const glm::vec3& point) const;

    // A random point of the object's x-y rectangle (its position +- half its
    // scale) at the object's depth: the targets of kicks and decoys.
    [[nodiscard]] static glm::vec3 GetRandomPoint(const engine::Transform& rect);

    // Builds the goal under `parent` (or as a root) and returns its loader.
    static GoalPostLoader* Build(engine::GameObject* parent = nullptr);
};

} // namespace App::Stadium
