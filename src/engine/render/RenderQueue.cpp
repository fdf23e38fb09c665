// Per-frame reset of the queue's lists (capacity is kept for the next frame).
#include "engine/render/RenderQueue.h"

namespace engine {

void RenderQueue::Clear()
{
    meshes.clear();
    sprites.clear();
    polylines.clear();
    shadows.clear();
}

} // namespace engine
