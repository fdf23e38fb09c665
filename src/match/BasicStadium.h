// The stadium of a kick in its plainest form: a ground, the goal, the ball
// on the penalty spot, decoys, the stand-in keeper and kicker, the hint and
// trajectory objects, and the light and camera choices as plain state. It is
// what runs headless until the dressed stadium takes over the same
// interface. One per scene; it registers itself as the current stadium.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/StadiumServices.h"

namespace App::Stadium {

class ArcLoader;
class GoalPostLoader;
class SimpleKeeper;
class SimpleKicker;

class BasicStadium final : public engine::Component, public StadiumServices {
public:
    enum class View { None, Kicker, Keeper };

    static constexpr glm::vec3 PENALTY_SPOT{0.0f, 0.0f, -11.0f};

    void Clean() override;
    [[nodiscard]] BallLoader* CreateBall() override;
    [[nodiscard]] KeeperControl* CreateKeeper(const std::string& flagPath) override;
    [[nodiscard]] KickerControl* CreateKicker(const std::string& flagPath) override;
    [[nodiscard]] BallLoader* CreateFakeBall(const std::vector<BallLoader*>& ballLoaders) override;
    void CreateHint(const glm::vec3& point) override;
    void RotateLightToKickerDirection() override { LightView = View::Kicker; }
    void RotateLightToKeeperDirection() override { LightView = View::Keeper; }
    void SetNetTransparent(bool transparent) override { IsNetTransparent = transparent; }
    [[nodiscard]] engine::Task IEMoveToKickerPos(float duration) override;
    [[nodiscard]] engine::Task IEMoveToKeeperPos(float duration) override;

    // What a renderer or a test reads.
    View LightView = View::None;
    View CameraView = View::None;
    bool IsNetTransparent = false;
    std::string KeeperFlag;
    std::string KickerFlag;
    [[nodiscard]] engine::GameObject* KickRoot() const noexcept { return _kickRoot.Get(); }
    [[nodiscard]] SimpleKeeper* Keeper() const noexcept { return _keeper.Get(); }
    [[nodiscard]] SimpleKicker* Kicker() const noexcept { return _kicker.Get(); }
    [[nodiscard]] GoalPostLoader* Goal() const noexcept { return _goal.Get(); }
    [[nodiscard]] const glm::vec3* HintPoint() const noexcept { return _hasHint ? &_hint : nullptr; }

    // Makes the stadium object with its ground and a first goal.
    static BasicStadium* Build();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Root();
    [[nodiscard]] glm::vec3 BallStart() const;

    engine::Ref<engine::GameObject> _kickRoot;
    engine::Ref<GoalPostLoader> _goal;
    engine::Ref<SimpleKeeper> _keeper;
    engine::Ref<SimpleKicker> _kicker;
    glm::vec3 _hint{0.0f};
    bool _hasHint = false;
};

} // namespace App::Stadium
