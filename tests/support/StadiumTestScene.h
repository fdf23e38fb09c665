// A match-like 3D view for render tests and the frame-time benchmark: a
// striped pitch with markings, goal posts and a net, stands with crowd
// sprites, two figures, the ball with its shadow and a trajectory arc,
// seen from behind the kicker. Built once; the queue is refilled per frame.
// The pitch, goal, net, stands and crowd are marked static, the figures,
// ball, shadows and arc not.
#pragma once

#include "engine/render/RenderQueue.h"

#include <memory>
#include <vector>

namespace testing_support {

struct StadiumTestScene {
    engine::RenderQueue queue;
    // Where the render tests look for colours.
    glm::vec3 leftPostPoint{-3.66f, 1.2f, 0.0f};
    glm::vec3 pitchPoint{0.0f, 0.0f, -8.0f};

    // viewport: the drawable's size (the camera's aspect follows it).
    static StadiumTestScene Build(glm::ivec2 viewport);
};

} // namespace testing_support
