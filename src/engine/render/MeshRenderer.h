// Draws the mesh of the object's MeshFilter with a material. The material may
// be shared between renderers (templates share theirs); GetMaterial() gives
// this renderer its own copy first, so tinting one kit leaves the others.
// `opacity` fades this one renderer without touching its material: below 1
// it draws alpha blended with the material's alpha scaled, at 0 not at all.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"

#include <memory>

namespace engine {

class MeshRenderer : public RenderComponent {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<Material> material);

    // This renderer's own material (copied from the shared one on first use).
    [[nodiscard]] Material& GetMaterial();
    [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const noexcept { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetMaterial(const Material& material) { SetSharedMaterial(std::make_shared<Material>(material)); }

    void Draw(RenderQueue& queue) const override;

    float opacity = 1.0f;

private:
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

} // namespace engine
