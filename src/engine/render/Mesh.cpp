// Mesh geometry and its identity for the renderer's caches.
#include "engine/render/Mesh.h"

#include <atomic>
#include <glm/common.hpp>

namespace engine {
namespace {

// Stores triangles with their bounding box and gives each mesh an id from an atomic counter,
// unique within the run. SetGeometry keeps the id but raises the revision, so a cache keyed by
// both notices the change.
uint64_t NextMeshId()
{
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace

Mesh::Mesh()
    : _id(NextMeshId())
{
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : _vertices(std::move(vertices))
    , _indices(std::move(indices))
    , _id(NextMeshId())
{
    ComputeBounds();
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
{
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ++_revision;
    ComputeBounds();
}

void Mesh::ComputeBounds()
{
    if (_vertices.empty()) {
        _min = _max = glm::vec3(0.0f);
        return;
    }
    // Starting from a vertex instead of zero keeps the origin from stretching the box.
    _min = _max = _vertices.front().position;
    for (const auto& v : _vertices) {
        _min = glm::min(_min, v.position);
        _max = glm::max(_max, v.position);
    }
}

} // namespace engine
