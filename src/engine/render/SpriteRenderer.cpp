// Sprites to the render queue.
#include "engine/render/SpriteRenderer.h"

#include "engine/render/ColorConvert.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

// Turns the component into one SpriteItem for each Draw call. WorldSize takes the magnitude of the
// object's scale, so a mirrored object keeps its size, and Draw carries the sign of the x scale
// over into flipX instead.
glm::vec2 SpriteRenderer::WorldSize() const
{
    glm::vec3 scale = GetTransform().LossyScale();
    return {size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
}

void SpriteRenderer::Draw(RenderQueue& queue) const
{
    // Fully transparent sprites never reach the queue, so they cost no sorting or drawing.
    if (color.a <= 0.0f)
        return;
    const Transform& t = GetTransform();
    SpriteItem s;
    s.position = t.Position();
    s.size = WorldSize();
    s.pivot = pivot;
    s.texture = sprite;
    s.uvRect = uvRect;
    s.color = AsVec4(color);
    s.billboard = billboard != BillboardMode::None;
    s.uprightBillboard = billboard == BillboardMode::Upright;
    s.orientation = t.Rotation();
    // A negative x scale mirrors the picture, as flipX does.
    s.flipX = flipX != (t.LossyScale().x < 0.0f);
    s.blend = blend;
    s.sortingOrder = sortingOrder;
    s.isStatic = isStatic;
    queue.sprites.push_back(std::move(s));
}

} // namespace engine
