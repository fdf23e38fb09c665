// The replay's camera: a second camera beside the goal, raised, off the post
// on the side away from where the ball went and a little in front of the
// line, as a broadcaster's reverse angle. It stands still for a whole replay
// and holds the goal mouth from its first frame: while the ball is still
// farther than FRAMED_DISTANCE from the line it looks as it will when the
// ball comes in (a portrait screen cannot hold the goal and the spot at once
// from beside the goal, and a pan from the spot would open the replay on
// empty grass), then turns with the ball; its field of view is chosen once per
// replay, just wide enough for that on the screen's shape. Its camera is off except during a
// replay. Made and owned by the replay (ReplayLoader).
#pragma once

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <span>

namespace engine {
class Camera;
}

namespace App::Stadium {

class ReplayCameraLoader : public engine::Component {
public:
    // Beside the right post (x > 0); the left side mirrors it.
    // In front of the line, so that the side netting is not in the way, and
    // above the bar, so that the goal mouth opens up under it.
    static constexpr glm::vec3 SIDE_POSITION{10.5f, 5.5f, -3.0f};
    static constexpr float BASE_FOV = 30.0f;
    static constexpr float MAX_FOV = 80.0f;
    static constexpr float FRAMED_DISTANCE = 5.0f;

    engine::Camera* MyCamera = nullptr;

    // Places and aims the camera for a replay whose ball passes `ballPath`
    // (world points, oldest first), for a screen of `aspect` (width / height):
    // done before the replay's first frame is drawn, it shows the goal mouth at once.
    void Frame(std::span<const glm::vec3> ballPath, float aspect);
    // Turns to hold the goal mouth and the ball at `ball` (the ball first);
    // a ball still far out holds the view of its way in.
    void Follow(const glm::vec3& ball, float aspect);

    // Where the camera stands for such a replay, and its lens.
    struct Shot {
        glm::vec3 position;
        float fieldOfView;
    };
    [[nodiscard]] static Shot ShotFor(std::span<const glm::vec3> ballPath, float aspect);
    // Which way a camera at `position` with `fieldOfView` on a screen of
    // `aspect` looks with the ball at `ball`: at the middle of the goal mouth
    // and the ball, or as near to it as keeps the ball in the picture.
    [[nodiscard]] static glm::quat AimFor(const glm::vec3& position, float fieldOfView, float aspect,
                                          const glm::vec3& ball);
    // Where the ball of `ballPath` comes within FRAMED_DISTANCE of the line
    // (its last point if it never does): what the camera aims with while the
    // ball is farther out.
    [[nodiscard]] static glm::vec3 WayIn(std::span<const glm::vec3> ballPath);

    // A camera object "ReplayCamera" with this loader, its camera off.
    static ReplayCameraLoader* Build();

private:
    glm::vec3 _wayIn{0.0f};
};

} // namespace App::Stadium
