// Trail points over time.
#include "engine/render/TrailRenderer.h"

#include "engine/render/ColorConvert.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

// Keeps a queue of past positions, oldest first, and turns it into a polyline when drawn.
// LateUpdate drops expired points before it looks at emitting, so a trail that has stopped
// emitting still fades away.
void TrailRenderer::LateUpdate()
{
    const double now = Time::TimeSinceStart();
    while (!_points.empty() && now - _points.front().born > time)
        _points.pop_front();
    if (!emitting)
        return;
    const glm::vec3 p = GetTransform().Position();
    if (_points.empty() || glm::distance(_points.back().position, p) >= minVertexDistance)
        _points.push_back({p, now});
}

void TrailRenderer::Draw(RenderQueue& queue) const
{
    // Also keeps the division by time below from dividing by zero.
    if (_points.empty() || time <= 0.0f)
        return;
    const double now = Time::TimeSinceStart();
    PolylineItem line;
    // Newest first, so the ribbon starts at the object.
    line.points.push_back(GetTransform().Position());
    line.widths.push_back(startWidth);
    line.colors.push_back(AsVec4(startColor));
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) {
        // A point just recorded sits where the object is and would add a segment of no length.
        if (it == _points.rbegin() && glm::distance(it->position, line.points.front()) < 1e-4f)
            continue;
        // With time 0.4, a point 0.1 seconds old has age 0.25, so a width going from 0.2 to 0 is
        // 0.15 there.
        float age = std::clamp(static_cast<float>((now - it->born) / time), 0.0f, 1.0f);
        line.points.push_back(it->position);
        line.widths.push_back(startWidth + (endWidth - startWidth) * age);
        line.colors.push_back(AsVec4(startColor) + (AsVec4(endColor) - AsVec4(startColor)) * age);
    }
    if (line.points.size() < 2)
        return;
    line.texture = texture;
    line.blend = blend;
    queue.polylines.push_back(std::move(line));
}

} // namespace engine
