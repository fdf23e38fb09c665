// Mesh drawing with copy-on-write materials.
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace engine {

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
    if (!_ownsMaterial) {
        _material = std::make_shared<Material>(*_material);
        _ownsMaterial = true;
    }
    return *_material;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    _material = material ? std::move(material) : std::make_shared<Material>();
    _ownsMaterial = false;
}

void MeshRenderer::Draw(RenderQueue& queue) const
{
    const auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh)
        return;
    queue.meshes.push_back({filter->mesh, GetTransform().LocalToWorldMatrix(), *_material});
}

} // namespace engine
