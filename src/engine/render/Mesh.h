// Triangle geometry on the CPU: positions, normals and texture coordinates
// with an index list. Shared (shared_ptr) between the renderers that draw it;
// the GPU copy is made and cached by the renderer, keyed by Id() and Revision().
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

class Mesh {
public:
    Mesh();
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    [[nodiscard]] const std::vector<MeshVertex>& Vertices() const noexcept { return _vertices; }
    [[nodiscard]] const std::vector<uint32_t>& Indices() const noexcept { return _indices; }
    // Replaces the geometry; renderers upload it again.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    [[nodiscard]] uint64_t Id() const noexcept { return _id; }
    [[nodiscard]] uint64_t Revision() const noexcept { return _revision; }
    [[nodiscard]] glm::vec3 BoundsMin() const noexcept { return _min; }
    [[nodiscard]] glm::vec3 BoundsMax() const noexcept { return _max; }
    [[nodiscard]] glm::vec3 BoundsCenter() const noexcept { return (_min + _max) * 0.5f; }

private:
    void ComputeBounds();

    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    uint64_t _id;
    uint64_t _revision = 1;
    glm::vec3 _min{0.0f};
    glm::vec3 _max{0.0f};
};

} // namespace engine
