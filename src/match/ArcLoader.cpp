/*
 * Computes a shot's path and hands it to the line renderer. UpdateArc lays a parabola in the local
 * y/z plane and turns the object to face the shot; SetFlight takes points already in world axes
 * and so resets the rotation to identity.
 */
#include "match/ArcLoader.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace App::Stadium {

std::vector<glm::vec2> ArcLoader::ProjectileArcPoints(int iterations, float speed, float distance, float gravity,
                                                      float angle)
{
    const int n = std::max(iterations, 1);
    const float horizontal = speed * std::cos(angle);
    std::vector<glm::vec2> points;
    points.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float x = distance * float(i) / float(n);
        // The time at which the ball reaches x. At speed 20, angle 0 and gravity 10, x = 10 gives
        // t = 0.5 and y = -1.25.
        const float t = horizontal != 0.0f ? x / horizontal : 0.0f;
        const float y = speed * std::sin(angle) * t - gravity * t * t / 2.0f;
        points.emplace_back(x, y);
    }
    return points;
}

void ArcLoader::UpdateArc(float speed, float distance, float gravity, float angle, const glm::vec3& direction)
{
    _points.clear();
    for (const glm::vec2& p : ProjectileArcPoints(ITERATIONS, speed, distance, gravity, angle))
        _points.emplace_back(0.0f, p.y, p.x);
    if (_refs.lineRenderer) _refs.lineRenderer->SetPositions(_points);
    // A near-zero direction cannot be normalised, so the previous rotation stays.
    if (glm::length(direction) > 1e-6f)
        GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void ArcLoader::SetFlight(const std::vector<glm::vec3>& points)
{
    _points = points;
    if (_refs.lineRenderer) _refs.lineRenderer->SetPositions(_points);
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace App::Stadium
