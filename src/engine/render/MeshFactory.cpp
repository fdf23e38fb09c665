// Procedural primitives. Every triangle is wound so that its (right-handed)
// face normal agrees with the vertex normals; the renderer culls on that.
#include "engine/render/MeshFactory.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Builds shapes by adding vertices to a Builder, joining them by index and moving both lists into
// a shared Mesh. Spheres and capsules go through Revolve, which stitches rings of vertices into a
// grid; the other shapes place their corners directly. Corner order need not match the outside,
// because Triangle turns each face to agree with its vertex normals, so the normals must be right.
struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv)
    {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }

    // Adds the triangle wound to face the way its vertex normals point;
    // degenerate triangles (the poles of a sphere) are dropped.
    void Triangle(uint32_t a, uint32_t b, uint32_t c)
    {
        const auto& va = vertices[a];
        const auto& vb = vertices[b];
        const auto& vc = vertices[c];
        glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        // The cross product is twice the area long and is compared squared, so triangles below
        // about 5e-8 in area are dropped.
        if (glm::dot(face, face) < 1e-14f)
            return;
        glm::vec3 normal = va.normal + vb.normal + vc.normal;
        if (glm::dot(face, normal) < 0.0f)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // The corners must follow the outline, in either direction, because the quad is cut from a to
    // c.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the lists out, so this must be the last call on a Builder.
    std::shared_ptr<Mesh> Build() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }
};

// Rings of a sphere-like surface: each ring is (y offset, phi) and the grid
// between consecutive rings is stitched.
std::shared_ptr<Mesh> Revolve(float radius, int segments, const std::vector<std::pair<float, float>>& rings)
{
    Builder b;
    const float pi = glm::pi<float>();
    const int columns = segments + 1; // the seam is duplicated for its uv
    for (size_t r = 0; r < rings.size(); ++r) {
        auto [yOffset, phi] = rings[r];
        // Spaced by ring number, not by height: 0 at the first ring, 1 at the last.
        float v = rings.size() > 1 ? static_cast<float>(r) / static_cast<float>(rings.size() - 1) : 0.0f;
        for (int s = 0; s < columns; ++s) {
            float theta = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            // phi is measured from +y: 0 is the top, pi / 2 the equator, pi the bottom. The unit
            // vector serves as normal and, scaled, as position; yOffset shifts the position only.
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            b.Add(n * radius + glm::vec3(0.0f, yOffset, 0.0f), n,
                  {static_cast<float>(s) / static_cast<float>(segments), v});
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // Vertices lie ring after ring: with 24 segments a ring has 25 columns, so ring 1,
            // column 2 is vertex 27 and its neighbour in the next ring is 52.
            uint32_t a = static_cast<uint32_t>(r * columns + s);
            uint32_t c = static_cast<uint32_t>((r + 1) * columns + s);
            b.QuadFace(a, a + 1, c + 1, c);
        }
    return b.Build();
}

} // namespace

std::shared_ptr<Mesh> MeshFactory::Box(glm::vec3 size)
{
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : normals) {
        // u, v span the face with cross(u, v) = n.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(n, u);
        glm::vec3 c = n * h;
        auto corner = [&](float su, float sv) {
            // Each face gets four vertices of its own, since a corner shared between faces could
            // not hold three different normals. Multiplying by h component by component picks the
            // half size along that axis.
            return b.Add(c + u * h * su + v * h * sv, n, {(su + 1.0f) * 0.5f, (1.0f - sv) * 0.5f});
        };
        uint32_t i0 = corner(-1, -1), i1 = corner(1, -1), i2 = corner(1, 1), i3 = corner(-1, 1);
        b.QuadFace(i0, i1, i2, i3);
    }
    return b.Build();
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    Builder b;
    const float pi = glm::pi<float>();
    const float hy = height * 0.5f;
    // The last column repeats the first position with t = 1, so the final strip does not run the
    // texture backwards to 0.
    for (int s = 0; s <= segments; ++s) {
        float t = static_cast<float>(s) / static_cast<float>(segments);
        float theta = 2.0f * pi * t;
        glm::vec3 n(std::cos(theta), 0.0f, std::sin(theta));
        b.Add(n * radius + glm::vec3(0, hy, 0), n, {t, 0.0f});
        b.Add(n * radius - glm::vec3(0, hy, 0), n, {t, 1.0f});
    }
    for (int s = 0; s < segments; ++s) {
        // Each column added a top and then a bottom vertex, so column s starts at 2 * s.
        uint32_t a = static_cast<uint32_t>(s * 2);
        b.QuadFace(a, a + 2, a + 3, a + 1);
    }
    // The caps need their own rim vertices because the side's normals point outwards, not along y.
    for (float side : {1.0f, -1.0f}) {
        glm::vec3 n(0, side, 0);
        uint32_t centre = b.Add({0, hy * side, 0}, n, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(b.vertices.size());
        for (int s = 0; s < segments; ++s) {
            float theta = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec2 d(std::cos(theta), std::sin(theta));
            b.Add({d.x * radius, hy * side, d.y * radius}, n, d * 0.5f + 0.5f);
        }
        // The modulo closes the fan on the first rim vertex; no repeated seam is needed, as the uv
        // here follows the position.
        for (int s = 0; s < segments; ++s)
            b.Triangle(centre, first + s, first + (s + 1) % segments);
    }
    return b.Build();
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings)
{
    segments = std::max(segments, 3);
    // With a single step both rings would be poles and no surface would remain.
    rings = std::max(rings, 2);
    std::vector<std::pair<float, float>> list;
    for (int r = 0; r <= rings; ++r)
        list.emplace_back(0.0f, glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings));
    return Revolve(radius, segments, list);
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int ringsPerCap)
{
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5, so the ends reach 1
    // and -1. A height under twice the radius leaves a plain sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float quarter = glm::half_pi<float>();
    std::vector<std::pair<float, float>> list;
    for (int r = 0; r <= ringsPerCap; ++r)
        list.emplace_back(half, quarter * static_cast<float>(r) / static_cast<float>(ringsPerCap));
    // The equator is listed again at -half; stitching it to the one at +half makes the straight
    // side. When half is 0 these two rings coincide and Triangle drops the faces between them.
    for (int r = 0; r <= ringsPerCap; ++r)
        list.emplace_back(-half, quarter + quarter * static_cast<float>(r) / static_cast<float>(ringsPerCap));
    return Revolve(radius, segments, list);
}

std::shared_ptr<Mesh> MeshFactory::Plane(glm::vec2 size, glm::vec2 uvRepeat)
{
    Builder b;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n(0, 1, 0);
    uint32_t i0 = b.Add({-h.x, 0, -h.y}, n, {0, uvRepeat.y});
    uint32_t i1 = b.Add({h.x, 0, -h.y}, n, {uvRepeat.x, uvRepeat.y});
    uint32_t i2 = b.Add({h.x, 0, h.y}, n, {uvRepeat.x, 0});
    uint32_t i3 = b.Add({-h.x, 0, h.y}, n, {0, 0});
    b.QuadFace(i0, i1, i2, i3);
    return b.Build();
}

std::shared_ptr<Mesh> MeshFactory::Bands(glm::vec2 size, int bands, bool odd)
{
    Builder b;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n(0, 1, 0);
    bands = std::max(bands, 1);
    const float width = size.y / static_cast<float>(bands);
    // With 5 bands, even meshes take 0, 2 and 4 and odd ones 1 and 3. One band with odd set yields
    // an empty mesh.
    for (int i = odd ? 1 : 0; i < bands; i += 2) {
        const float z0 = -h.y + width * static_cast<float>(i);
        // The last band ends exactly on the edge, whatever rounding the width carries.
        const float z1 = i + 1 == bands ? h.y : z0 + width;
        const float v0 = static_cast<float>(i) / static_cast<float>(bands);
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(bands);
        uint32_t i0 = b.Add({-h.x, 0, z0}, n, {0, v0});
        uint32_t i1 = b.Add({h.x, 0, z0}, n, {1, v0});
        uint32_t i2 = b.Add({h.x, 0, z1}, n, {1, v1});
        uint32_t i3 = b.Add({-h.x, 0, z1}, n, {0, v1});
        b.QuadFace(i0, i1, i2, i3);
    }
    return b.Build();
}

std::shared_ptr<Mesh> MeshFactory::Quad(glm::vec2 size)
{
    Builder b;
    const glm::vec2 h = size * 0.5f;
    // The normal points to -z, and Triangle winds the face to match it.
    const glm::vec3 n(0, 0, -1);
    uint32_t i0 = b.Add({-h.x, -h.y, 0}, n, {0, 1});
    uint32_t i1 = b.Add({h.x, -h.y, 0}, n, {1, 1});
    uint32_t i2 = b.Add({h.x, h.y, 0}, n, {1, 0});
    uint32_t i3 = b.Add({-h.x, h.y, 0}, n, {0, 0});
    b.QuadFace(i0, i1, i2, i3);
    return b.Build();
}

} // namespace engine
