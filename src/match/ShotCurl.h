// Curl of a shot: how bent a drag was, the sidespin that gives, and the
// flight of a spinning ball. Spin turns the ball's horizontal velocity at a
// steady rate (a Magnus-style force, sideways and proportional to the
// speed), so seen from above a curled ball flies a circular arc; the launch
// is solved on that arc so that the ball still passes through the aimed
// point. Pure functions: the shooting input, the launcher, the ball and the
// keeper's reading of it share them.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace App::Stadium {

namespace ShotCurl {

// A drag bent by less than this share of its length counts as straight
// (a finger never draws a perfect line)...
inline constexpr float BEND_DEAD_ZONE = 0.04f;
// ...and one bent by this share or more gets the most spin.
inline constexpr float BEND_FULL = 0.25f;
// The turn of the ball's heading at the most spin (radians per second): a
// sideways bulge of a third of a metre half way to the goal line, half a
// metre on the way to the back of the net.
inline constexpr float MAX_TURN_RATE = 0.45f;
// How fast the ball is seen to spin at the most curl (radians per second).
inline constexpr float MAX_SPIN = 40.0f;

// The widest sideways offset of `path` from the straight line between its
// first and last points, over the length of that line; positive when the
// path bulges to the right of its way (screen axes: x right, y up). 0 for a
// path shorter than two points or of no length.
[[nodiscard]] float Bend(std::span<const glm::vec2> path);
// The sidespin share (-1 to 1) a bend gives: none inside the dead zone,
// growing to the full share at BEND_FULL and staying there.
[[nodiscard]] float CurlFromBend(float bend);
// The heading's turn rate (radians per second, positive turning towards +x)
// of a ball with curl share `curl`: a path bulging right turns back left.
[[nodiscard]] float TurnRate(float curl);

// `v` with its horizontal part turned by `angle` radians about the up axis
// (positive turns +z towards +x); the vertical part is kept.
[[nodiscard]] glm::vec3 TurnHorizontal(const glm::vec3& v, float angle);
// The acceleration that turns velocity `v` by `turnRate` over one step of
// `dt` seconds: sideways to the flight, and no change of speed.
[[nodiscard]] glm::vec3 CurlAcceleration(const glm::vec3& v, float turnRate, float dt);

struct Launch {
    glm::vec3 velocity{0.0f};
    float flightTime = 0.0f; // seconds to the target
    float elevation = 0.0f;  // radians above the horizontal
};

// The launch at `speed` from `origin` through `target` of a ball whose
// heading turns at `turnRate` from the first of its steps of `fixedStep`
// seconds on: the flatter of the two ways; false when out of reach.
[[nodiscard]] bool Solve(const glm::vec3& origin, const glm::vec3& target, float speed, float gravity, float turnRate,
                         float fixedStep, Launch& out);
// `segments` + 1 points of that flight from the origin, relative to it.
[[nodiscard]] std::vector<glm::vec3> FlightPoints(const Launch& launch, float gravity, float turnRate, int segments);

} // namespace ShotCurl

} // namespace App::Stadium
