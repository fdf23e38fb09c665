// Holds the mesh its object shows; a MeshRenderer on the same object draws it.
// Meshes are shared: many filters may hold the same one.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> shown) : mesh(std::move(shown)) {}

    std::shared_ptr<const Mesh> mesh;
};

} // namespace engine
