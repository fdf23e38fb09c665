// Culling and sorting of a frame's draws.
#include "engine/render/DrawOrder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// A box is out of view when all eight corners lie beyond one plane of the
// view volume (clip space: -w <= x, y, z <= w). Conservative: a box that
// straddles a corner of the volume may be kept though unseen.
bool BoxOutOfView(const glm::mat4& clipFromBox, glm::vec3 min, glm::vec3 max)
{
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const glm::vec4 p = clipFromBox * glm::vec4(corner, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// A world-space cube of half size `reach` round `center`.
bool ReachOutOfView(const glm::mat4& viewProj, glm::vec3 center, float reach)
{
    return BoxOutOfView(viewProj, center - glm::vec3(reach), center + glm::vec3(reach));
}

glm::vec3 ItemCenter(const MeshItem& item)
{
    glm::vec3 local = item.mesh ? item.mesh->BoundsCenter() : glm::vec3(0.0f);
    return glm::vec3(item.model * glm::vec4(local, 1.0f));
}

glm::vec3 ItemCenter(const PolylineItem& item)
{
    glm::vec3 sum(0.0f);
    for (const auto& p : item.points)
        sum += p;
    return item.points.empty() ? sum : sum / static_cast<float>(item.points.size());
}

} // namespace

DrawPlan PlanDraws(const RenderQueue& queue)
{
    DrawPlan plan;
    const glm::vec3 eye = queue.camera.position;
    const glm::vec3 forward = queue.camera.Forward();
    const glm::mat4 viewProj = queue.camera.ViewProjection();
    auto depth = [&](glm::vec3 p) { return glm::dot(p - eye, forward); };

    // Whatever lies wholly outside the view is left out: a software
    // rasteriser pays for every draw and vertex even when nothing shows.
    for (size_t i = 0; i < queue.meshes.size(); ++i) {
        const auto& item = queue.meshes[i];
        if (!item.mesh || item.mesh->Indices().empty())
            continue;
        if (BoxOutOfView(viewProj * item.model, item.mesh->BoundsMin(), item.mesh->BoundsMax())) {
            ++plan.culled;
            continue;
        }
        DrawEntry e{DrawKind::Mesh, i, depth(ItemCenter(item)), item.material.sortingOrder};
        (item.material.IsTransparent() ? plan.transparent : plan.opaque).push_back(e);
    }
    for (size_t i = 0; i < queue.sprites.size(); ++i) {
        const auto& s = queue.sprites[i];
        // However it turns and wherever its pivot, a sprite stays within its
        // larger side of its position.
        if (ReachOutOfView(viewProj, s.position, std::max(std::abs(s.size.x), std::abs(s.size.y)))) {
            ++plan.culled;
            continue;
        }
        plan.transparent.push_back({DrawKind::Sprite, i, depth(s.position), s.sortingOrder});
    }
    for (size_t i = 0; i < queue.polylines.size(); ++i) {
        const auto& l = queue.polylines[i];
        if (l.points.size() < 2)
            continue;
        plan.transparent.push_back({DrawKind::Polyline, i, depth(ItemCenter(l)), l.sortingOrder});
    }
    for (size_t i = 0; i < queue.shadows.size(); ++i) {
        const auto& shadow = queue.shadows[i];
        if (ReachOutOfView(viewProj, shadow.position, std::abs(shadow.radius))) {
            ++plan.culled;
            continue;
        }
        plan.shadows.push_back({DrawKind::Shadow, i, depth(shadow.position), 0});
    }

    // Opaque: near to far, so the depth test turns away hidden pixels before
    // they are shaded; equal distances keep queue order.
    std::stable_sort(plan.opaque.begin(), plan.opaque.end(),
                     [](const DrawEntry& a, const DrawEntry& b) { return a.distance < b.distance; });
    // Transparent: a higher sorting order always draws later (over); within
    // one order, far to near.
    std::stable_sort(plan.transparent.begin(), plan.transparent.end(), [](const DrawEntry& a, const DrawEntry& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    return plan;
}

} // namespace engine
