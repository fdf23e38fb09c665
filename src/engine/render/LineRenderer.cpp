// Lines to the render queue.
#include "engine/render/LineRenderer.h"

#include "engine/render/ColorConvert.h"
#include "engine/scene/Transform.h"

namespace engine {

// Keeps a ribbon's points and, on Draw, appends a copy of them with its widths, colours and
// texture to the queue. SetPosition ignores an index past the end, so the count must be set first.
void LineRenderer::SetPosition(size_t index, const glm::vec3& position)
{
    if (index < _positions.size())
        _positions[index] = position;
}

glm::vec3 LineRenderer::GetPosition(size_t index) const
{
    return index < _positions.size() ? _positions[index] : glm::vec3(0.0f);
}

void LineRenderer::Draw(RenderQueue& queue) const
{
    if (_positions.size() < 2)
        return;
    PolylineItem line;
    line.points = _positions;
    // Only the copy is transformed; the stored points stay in object space, so the next frame does
    // not apply the matrix twice.
    if (!useWorldSpace) {
        const glm::mat4 m = GetTransform().LocalToWorldMatrix();
        for (auto& p : line.points)
            p = glm::vec3(m * glm::vec4(p, 1.0f));
    }
    line.startWidth = startWidth;
    line.endWidth = endWidth;
    line.startColor = AsVec4(startColor);
    line.endColor = AsVec4(endColor);
    line.texture = texture;
    line.blend = blend;
    line.sortingOrder = sortingOrder;
    queue.polylines.push_back(std::move(line));
}

} // namespace engine
