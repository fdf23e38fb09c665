// Shadow discs to the render queue.
#include "engine/render/BlobShadow.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

// Queues one disc at ground level whose opacity falls linearly with height: with fadeHeight 3, a
// height of 1.5 halves it.
void BlobShadow::Draw(RenderQueue& queue) const
{
    const glm::vec3 p = GetTransform().Position();
    const float height = p.y - groundHeight;
    const float fade = fadeHeight > 0.0f ? 1.0f - std::clamp(height / fadeHeight, 0.0f, 1.0f) : 1.0f;
    // An object over half a unit below ground gets none.
    if (opacity * fade <= 0.0f || height < -0.5f)
        return;
    queue.shadows.push_back({{p.x, groundHeight, p.z}, radius, opacity * fade});
}

} // namespace engine
