// Mesh drawing with copy-on-write materials.
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace engine {

// Queues the object's mesh with its material, faded by opacity. _ownsMaterial is true for the
// default material and after GetMaterial has made a copy, and false for a material passed in, so
// the first change through GetMaterial cannot reach other renderers.
MeshRenderer::MeshRenderer()
    : _material(std::make_shared<Material>())
    , _ownsMaterial(true)
{
}

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material)
    : _material(material ? std::move(material) : std::make_shared<Material>())
{
}

Material& MeshRenderer::GetMaterial()
{
    // Do not keep the returned reference across SetSharedMaterial, which may release the material.
    if (!_ownsMaterial) {
        _material = std::make_shared<Material>(*_material);
        _ownsMaterial = true;
    }
    return *_material;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    // Null becomes a default material, so _material can be dereferenced without a check.
    _material = material ? std::move(material) : std::make_shared<Material>();
    _ownsMaterial = false;
}

void MeshRenderer::Draw(RenderQueue& queue) const
{
    const auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh)
        return;
    if (opacity >= 1.0f) {
        queue.meshes.push_back({filter->mesh, GetTransform().LocalToWorldMatrix(), *_material, isStatic});
        return;
    }
    if (!(opacity > 0.0f)) // also NaN
        return;
    MeshItem item{filter->mesh, GetTransform().LocalToWorldMatrix(), *_material, isStatic};
    // Scales the material's own alpha: 0.8 at opacity 0.5 gives 0.4.
    item.material.color.a *= opacity;
    // Blended, sorted with the transparent draws and writing no depth, so
    // what lies behind shows through. Additive stays additive.
    if (!item.material.IsTransparent())
        item.material.blend = BlendMode::Transparent;
    queue.meshes.push_back(std::move(item));
}

} // namespace engine
