#include "match/ShotCurl.h"

#include "match/BallLauncher.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace App::Stadium::ShotCurl {

namespace {

const glm::vec3 kCurlUp(0.0f, 1.0f, 0.0f);

// The length of a circular arc over a chord of `chord` that turns by 2 * halfTurn.
float ArcLength(float chord, float halfTurn)
{
    const float s = std::sin(halfTurn);
    return std::abs(halfTurn) > 1e-6f && std::abs(s) > 1e-6f ? chord * halfTurn / s : chord;
}

} // namespace

float Bend(std::span<const glm::vec2> path)
{
    if (path.size() < 2) return 0.0f;
    const glm::vec2 start = path.front();
    const glm::vec2 chord = path.back() - start;
    const float length = glm::length(chord);
    if (!(length > 1e-3f)) return 0.0f;
    const glm::vec2 right(chord.y / length, -chord.x / length);
    float widest = 0.0f;
    for (const glm::vec2& p : path) {
        const float offset = glm::dot(p - start, right);
        if (std::abs(offset) > std::abs(widest)) widest = offset;
    }
    return widest / length;
}

float CurlFromBend(float bend)
{
    if (!std::isfinite(bend)) return 0.0f;
    const float share = std::clamp((std::abs(bend) - BEND_DEAD_ZONE) / (BEND_FULL - BEND_DEAD_ZONE), 0.0f, 1.0f);
    return bend < 0.0f ? -share : share;
}

float TurnRate(float curl) { return -std::clamp(curl, -1.0f, 1.0f) * MAX_TURN_RATE; }

glm::vec3 TurnHorizontal(const glm::vec3& v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // cos * v + sin * (up x v), on the horizontal part.
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

glm::vec3 CurlAcceleration(const glm::vec3& v, float turnRate, float dt)
{
    if (!(dt > 0.0f) || turnRate == 0.0f) return glm::vec3(0.0f);
    const glm::vec3 turned = TurnHorizontal(v, turnRate * dt);
    return glm::vec3(turned.x - v.x, 0.0f, turned.z - v.z) / dt;
}

bool Solve(const glm::vec3& origin, const glm::vec3& target, float speed, float gravity, float turnRate,
           float fixedStep, Launch& out)
{
    const glm::vec3 d = target - origin;
    const glm::vec3 planar(d.x, 0.0f, d.z);
    const float chord = glm::length(planar);
    if (!(chord > 1e-4f) || !(speed > 0.0f)) return false;
    // The arc is longer than the chord and the flight time depends on it: a
    // few rounds of the flat solution over the arc's length settle both.
    float length = chord, elevation = 0.0f, time = 0.0f;
    for (int i = 0; i < 16; ++i) {
        float steep = 0.0f, flat = 0.0f;
        if (!BallLauncher::LaunchAngle(speed, length, d.y, gravity, steep, flat)) return false;
        elevation = flat;
        time = length / (speed * std::cos(elevation));
        const float next = ArcLength(chord, 0.5f * turnRate * time);
        const bool settled = std::abs(next - length) < 1e-5f;
        length = next;
        if (settled) break;
    }
    // Leave turned away by half the arc's turn, so the middle of the flight
    // heads along the chord; the ball moves on each step's turned velocity,
    // which half a step's turn less at the start makes up for.
    const glm::vec3 heading = TurnHorizontal(planar / chord, -0.5f * turnRate * (time + fixedStep));
    out.velocity = heading * (speed * std::cos(elevation)) + kCurlUp * (speed * std::sin(elevation));
    out.flightTime = time;
    out.elevation = elevation;
    return true;
}

std::vector<glm::vec3> FlightPoints(const Launch& launch, float gravity, float turnRate, int segments)
{
    const int n = std::max(segments, 1);
    const glm::vec3 h(launch.velocity.x, 0.0f, launch.velocity.z);
    const glm::vec3 side = glm::cross(kCurlUp, h); // up x h: a quarter turn of h towards +x
    std::vector<glm::vec3> points;
    points.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float t = launch.flightTime * float(i) / float(n);
        const float w = turnRate * t;
        // The integral of the turning horizontal velocity: a circular arc.
        const float along = std::abs(turnRate) > 1e-6f ? std::sin(w) / turnRate : t;
        const float across = std::abs(turnRate) > 1e-6f ? (1.0f - std::cos(w)) / turnRate : 0.0f;
        glm::vec3 p = h * along + side * across;
        p.y = launch.velocity.y * t - 0.5f * gravity * t * t;
        points.push_back(p);
    }
    return points;
}

} // namespace App::Stadium::ShotCurl
