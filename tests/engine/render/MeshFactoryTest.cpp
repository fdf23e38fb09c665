// The procedural shapes: closed, outward-facing and of the asked size.
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

using engine::Mesh;
using engine::MeshFactory;

// Builds meshes through the factory and checks the raw vertex and index lists against figures
// worked out by hand. A table of shapes runs through one loop that tests bounds, winding and
// normals; further tests cover facing and texture tiling, the areas of striped planes, and what
// replacing geometry does to a mesh's identity. ShapeCase is one row of that table: a deferred
// builder, the expected corners, and whether the shape is a solid round the origin. Flat shapes
// must leave that flag false, since they lie in a plane through the origin and the strict outward
// test would get exactly zero.
struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 min, max;
    bool closed;
};

// Every triangle's winding must agree with its vertex normals (the renderer
// culls on winding) and, for solids, point away from the centre.
TEST(MeshFactory, ShapesFaceOutwardAndFillTheirBounds)
{
    // Boxes and planes are centred on the origin, so a size of 2, 4, 6 spans -1..1, -2..2, -3..3.
    // Four bands over a depth of 2 are 0.5 deep each: the even ones cover z -1..-0.5 and 0..0.5,
    // the odd ones -0.5..0 and 0.5..1, hence their lopsided bounds.
    const std::vector<ShapeCase> cases = {
        {"box", [] { return MeshFactory::Box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}, true},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 3.0f, 16); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
        {"sphere", [] { return MeshFactory::Sphere(1.0f, 20, 12); }, {-1, -1, -1}, {1, 1, 1}, true},
        {"capsule", [] { return MeshFactory::Capsule(0.5f, 3.0f, 16, 6); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
        {"plane", [] { return MeshFactory::Plane({4, 2}); }, {-2, 0, -1}, {2, 0, 1}, false},
        {"quad", [] { return MeshFactory::Quad({2, 1}); }, {-1, -0.5f, 0}, {1, 0.5f, 0}, false},
        {"even bands", [] { return MeshFactory::Bands({4, 2}, 4, false); }, {-2, 0, -1}, {2, 0, 0.5f}, false},
        {"odd bands", [] { return MeshFactory::Bands({4, 2}, 4, true); }, {-2, 0, -0.5f}, {2, 0, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        // An empty mesh would pass the triangle loop below without a single check, so it stops the
        // test here.
        ASSERT_FALSE(idx.empty());
        ASSERT_EQ(idx.size() % 3, 0u);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->BoundsMin()[axis], c.min[axis], 1e-3f);
            EXPECT_NEAR(mesh->BoundsMax()[axis], c.max[axis], 1e-3f);
        }
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        for (size_t t = 0; t < idx.size(); t += 3) {
            ASSERT_LT(idx[t + 2], v.size());
            glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, cc = v[idx[t + 2]].position;
            // The direction of this product follows the vertex order and its length is twice the
            // triangle's area. A triangle squeezed to a line gives zero and fails the strict
            // comparison too, so slivers at a pole or cap are caught.
            glm::vec3 face = glm::cross(b - a, cc - a);
            // Left unnormalised, because only the sign of the dot product matters.
            glm::vec3 normal = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
            EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3;
            if (c.closed) {
                // The solids in the table are convex and centred on the origin, so a triangle's
                // own centroid serves as the outward direction. A hollow or off-centre shape would
                // need another test.
                glm::vec3 centre = (a + b + cc) / 3.0f;
                EXPECT_GT(glm::dot(face, centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
            }
        }
        for (const auto& vertex : v)
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
}

TEST(MeshFactory, QuadFacesACameraLookingAlongZ)
{
    auto quad = MeshFactory::Quad();
    for (const auto& v : quad->Vertices())
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    // The second argument is how often the texture repeats along each side, so the largest
    // coordinates must reach 5 and 3.
    auto plane = MeshFactory::Plane({10, 10}, {5, 3});
    float maxU = 0, maxV = 0;
    for (const auto& v : plane->Vertices()) {
        maxU = std::max(maxU, v.uv.x);
        maxV = std::max(maxV, v.uv.y);
    }
    EXPECT_FLOAT_EQ(maxU, 5.0f);
    EXPECT_FLOAT_EQ(maxV, 3.0f);
}

// The two halves of a striped plane cover it exactly: no gap, no overlap,
// and an odd count leaves the extra band to the even half.
TEST(MeshFactory, EvenAndOddBandsTileThePlane)
{
    // Sums half the cross product of two edges per triangle; an empty mesh gives 0, which the
    // single-band case relies on for its odd half.
    auto area = [](const Mesh& m) {
        float sum = 0;
        const auto& v = m.Vertices();
        const auto& idx = m.Indices();
        for (size_t t = 0; t < idx.size(); t += 3)
            sum += 0.5f * glm::length(glm::cross(v[idx[t + 1]].position - v[idx[t]].position,
                                                 v[idx[t + 2]].position - v[idx[t]].position));
        return sum;
    };
    struct Case {
        int bands;
        float evenArea, oddArea;
    };
    // The plane's area is 7 x 13 = 91. With 3 bands of 30.33 each, the even half gets bands 0 and
    // 2, 60.67 in all, and the odd half gets band 1.
    for (const Case& c : {Case{26, 45.5f, 45.5f}, Case{3, 60.67f, 30.33f}, Case{1, 91.0f, 0.0f}}) {
        SCOPED_TRACE(c.bands);
        auto even = MeshFactory::Bands({7, 13}, c.bands, false);
        auto odd = MeshFactory::Bands({7, 13}, c.bands, true);
        EXPECT_NEAR(area(*even), c.evenArea, 0.01f);
        EXPECT_NEAR(area(*odd), c.oddArea, 0.01f);
        // Each band lies wholly inside the plane and no two share a point inside.
        std::vector<std::pair<float, float>> spans;
        // Relies on four vertices to a band, the first at its low z edge and the third at its high
        // one. Writing q + 3 < size, not size - 3, keeps the unsigned count from wrapping when the
        // odd mesh is empty.
        for (const auto* m : {even.get(), odd.get()})
            for (size_t q = 0; q + 3 < m->Vertices().size(); q += 4)
                spans.emplace_back(m->Vertices()[q].position.z, m->Vertices()[q + 2].position.z);
        // Sorting by the low edge interleaves the two halves, so neighbours in the list are
        // neighbours on the plane.
        std::sort(spans.begin(), spans.end());
        ASSERT_EQ(spans.size(), static_cast<size_t>(c.bands));
        EXPECT_FLOAT_EQ(spans.front().first, -6.5f);
        EXPECT_FLOAT_EQ(spans.back().second, 6.5f);
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_NEAR(spans[i].first, spans[i - 1].second, 1e-4f);
    }
}

TEST(MeshFactory, NewGeometryMovesTheRevisionAndBounds)
{
    auto mesh = MeshFactory::Box();
    const auto id = mesh->Id();
    const auto revision = mesh->Revision();
    auto other = MeshFactory::Sphere(3.0f);
    // Replacing geometry keeps the mesh's identity but raises its revision, so whoever holds data
    // made from the old vertices can tell that it is stale.
    mesh->SetGeometry(other->Vertices(), other->Indices());
    EXPECT_EQ(mesh->Id(), id);
    EXPECT_GT(mesh->Revision(), revision);
    EXPECT_NEAR(mesh->BoundsMax().y, 3.0f, 1e-4f);
    // The first mesh is still alive here, so this compares the ids of two meshes that exist
    // together.
    EXPECT_NE(MeshFactory::Box()->Id(), id);
}

} // namespace
