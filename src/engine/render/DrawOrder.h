// What of a RenderQueue is drawn, and in which order: items wholly outside
// the camera's view are left out; then opaque and cutout meshes near to far,
// shadows, and everything transparent: by sortingOrder (higher on top),
// within one order back to front by distance from the camera, then in queue
// order. Pure logic, shared by every renderer.
#pragma once

#include "engine/render/RenderQueue.h"

#include <cstddef>
#include <vector>

namespace engine {

enum class DrawKind { Mesh, Sprite, Polyline, Shadow };

struct DrawEntry {
    DrawKind kind;
    size_t index;      // into the queue's list of that kind
    float distance;    // from the camera, along its view direction
    int sortingOrder;
};

struct DrawPlan {
    std::vector<DrawEntry> opaque;      // meshes only
    std::vector<DrawEntry> shadows;
    std::vector<DrawEntry> transparent; // far first
    int culled = 0;                     // items left out as out of view
};

[[nodiscard]] DrawPlan PlanDraws(const RenderQueue& queue);

} // namespace engine
