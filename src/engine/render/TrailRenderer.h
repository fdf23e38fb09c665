// A fading ribbon behind a moving object (the ball's trail). Each frame,
// after the object has moved, it records the position when it has gone far
// enough, and forgets points older than `time` seconds of game time. The
// newest end takes the start width and colour, the oldest the end ones.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

#include <glm/vec3.hpp>

#include <deque>
#include <memory>

namespace engine {

class TrailRenderer : public RenderComponent {
public:
    float time = 0.4f;               // seconds a point lives
    float minVertexDistance = 0.05f; // metres between recorded points
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 0.8f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
    std::shared_ptr<const Texture> texture;
    BlendMode blend = BlendMode::Transparent;

    // Forgets every point (a ball placed back on the spot must not leave a trail).
    void Clear() { _points.clear(); }
    [[nodiscard]] size_t PointCount() const noexcept { return _points.size(); }

    void Draw(RenderQueue& queue) const override;

protected:
    void LateUpdate() override;
    void OnRenderEnable() override { Clear(); }

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    std::deque<Point> _points; // oldest first
};

} // namespace engine
