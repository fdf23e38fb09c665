// A ribbon through a list of points that always faces the camera (the
// trajectory arc). Points are in world space, or in the object's space when
// useWorldSpace is off. Width and colour run from start to end.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

class LineRenderer : public RenderComponent {
public:
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<const Texture> texture;
    BlendMode blend = BlendMode::Transparent;
    int sortingOrder = 0;

    [[nodiscard]] size_t PositionCount() const noexcept { return _positions.size(); }
    void SetPositionCount(size_t count) { _positions.resize(count); }
    void SetPosition(size_t index, const glm::vec3& position);
    [[nodiscard]] glm::vec3 GetPosition(size_t index) const;
    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
    [[nodiscard]] const std::vector<glm::vec3>& Positions() const noexcept { return _positions; }

    void Draw(RenderQueue& queue) const override;

private:
    std::vector<glm::vec3> _positions;
};

} // namespace engine
