// Sorting of a frame's draws.
#include "engine/render/DrawOrder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

uint64_t TextureKey(const std::shared_ptr<const Texture>& t)
{
    return t ? t->Id() : 0;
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
    auto depth = [&](glm::vec3 p) { return glm::dot(p - eye, forward); };

    for (size_t i = 0; i < queue.meshes.size(); ++i) {
        const auto& item = queue.meshes[i];
        if (!item.mesh || item.mesh->Indices().empty())
            continue;
        DrawEntry e{DrawKind::Mesh, i, depth(ItemCenter(item)), item.material.sortingOrder};
        (item.material.IsTransparent() ? plan.transparent : plan.opaque).push_back(e);
    }
    for (size_t i = 0; i < queue.sprites.size(); ++i) {
        const auto& s = queue.sprites[i];
        plan.transparent.push_back({DrawKind::Sprite, i, depth(s.position), s.sortingOrder});
    }
    for (size_t i = 0; i < queue.polylines.size(); ++i) {
        const auto& l = queue.polylines[i];
        if (l.points.size() < 2)
            continue;
        plan.transparent.push_back({DrawKind::Polyline, i, depth(ItemCenter(l)), l.sortingOrder});
    }
    for (size_t i = 0; i < queue.shadows.size(); ++i)
        plan.shadows.push_back({DrawKind::Shadow, i, depth(queue.shadows[i].position), 0});

    // Opaque: by texture, then mesh, so the renderer rebinds rarely; depth
    // testing makes the order invisible.
    std::stable_sort(plan.opaque.begin(), plan.opaque.end(), [&](const DrawEntry& a, const DrawEntry& b) {
        const auto& ma = queue.meshes[a.index];
        const auto& mb = queue.meshes[b.index];
        return std::make_tuple(TextureKey(ma.material.texture), ma.mesh->Id())
            < std::make_tuple(TextureKey(mb.material.texture), mb.mesh->Id());
    });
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
