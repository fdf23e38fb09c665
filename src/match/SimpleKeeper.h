// A stand-in goalkeeper until the animated one arrives: a kinematic body
// tagged "Keeper" on the keeper's plane that, once its ball is in flight,
// slides towards where that ball will cross the plane, faster at higher
// levels. With no ball it stays where it is. Made by the stadium per kick.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/BallLoader.h"
#include "match/KeeperControl.h"

namespace App::Stadium {

class SimpleKeeper final : public engine::Component, public KeeperControl {
public:
    static constexpr float PLANE_Z = -0.3f;
    static constexpr float REACTION_TIME = 0.1f;

    void SetLevel(int level) override { _level = level; }
    [[nodiscard]] int Level() const override { return _level; }
    void SetMyBallLoader(BallLoader* ball) override { _ball = ball; }
    [[nodiscard]] BallLoader* MyBallLoader() const override { return _ball.Get(); }

    // Metres per second the keeper slides at this level.
    [[nodiscard]] static float SpeedOfLevel(int level) noexcept;

    static SimpleKeeper* Build(engine::GameObject* parent);

protected:
    void FixedUpdate() override;

private:
    int _level = 1;
    engine::Ref<BallLoader> _ball;
    float _flightTime = 0.0f;
};

} // namespace App::Stadium
