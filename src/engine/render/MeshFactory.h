// The procedural shapes everything in the stadium is built from. Each shape
// is centred on the origin, faces wound so that the outside is the front, and
// carries normals and texture coordinates. Sizes are full extents in metres.
#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFactory {
public:
    [[nodiscard]] static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    // Along y; `segments` around, at least 3.
    [[nodiscard]] static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    [[nodiscard]] static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y: a cylinder of `height` overall with half-sphere ends.
    [[nodiscard]] static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                                       int ringsPerCap = 8);
    // In the xz plane facing +y; `uvRepeat` tiles the texture.
    [[nodiscard]] static std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(10.0f),
                                                     glm::vec2 uvRepeat = glm::vec2(1.0f));
    // Every other one of `bands` equal bands across z of Plane(size), from the
    // band at -z when `odd` is false, else from the next: two such meshes in
    // two colours draw mown stripes without a texture.
    [[nodiscard]] static std::shared_ptr<Mesh> Bands(glm::vec2 size, int bands, bool odd);
    // In the xy plane facing -z (towards a camera looking along +z).
    [[nodiscard]] static std::shared_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1.0f));
};

} // namespace engine
