// What the match asks of the stadium for each kick: clear the last kick and
// rebuild the goal, make the ball, decoys, keeper and kicker, the hint, the
// light, the crowd and the camera moves. The stadium component implements it; the match
// finds it through Current(), which a scene or a test sets.
#pragma once

#include "engine/tasks/Task.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace App::Stadium {

class BallLoader;
class KeeperControl;
class KickerControl;

class StadiumServices {
public:
    virtual ~StadiumServices() = default;

    // Removes the keeper, kicker and balls of the last kick and rebuilds the goal.
    virtual void Clean() = 0;
    [[nodiscard]] virtual BallLoader* CreateBall() = 0;
    // `flagPath` is the resource path of the flag the player wears.
    [[nodiscard]] virtual KeeperControl* CreateKeeper(const std::string& flagPath) = 0;
    [[nodiscard]] virtual KickerControl* CreateKicker(const std::string& flagPath) = 0;
    // A decoy that passes through the kick's other balls.
    [[nodiscard]] virtual BallLoader* CreateFakeBall(const std::vector<BallLoader*>& ballLoaders) = 0;
    virtual void CreateHint(const glm::vec3& point) = 0;
    virtual void RotateLightToKickerDirection() = 0;
    virtual void RotateLightToKeeperDirection() = 0;
    // The net seen through from behind (the user keeps goal) or solid.
    virtual void SetNetTransparent(bool transparent) = 0;
    [[nodiscard]] virtual engine::Task IEMoveToKickerPos(float duration) = 0;
    [[nodiscard]] virtual engine::Task IEMoveToKeeperPos(float duration) = 0;
    // The wide view of the whole stadium (no duration: the camera's default move).
    [[nodiscard]] virtual engine::Task IEMoveToDefaultPos(std::optional<float> duration);
    // The crowd of one match, in the two teams' colours; removed when the match ends.
    virtual void CreateAudiences() {}
    virtual void DestroyAudiences() {}

    [[nodiscard]] static StadiumServices* Current() noexcept;
    static void SetCurrent(StadiumServices* stadium) noexcept;
};

} // namespace App::Stadium
