// The procedural shapes: closed, outward-facing and of the asked size.
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>
#include <map>
#include <string>

namespace {

using engine::Mesh;
using engine::MeshFactory;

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
    const std::vector<ShapeCase> cases = {
        {"box", [] { return MeshFactory::Box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}, true},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 3.0f, 16); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
        {"sphere", [] { return MeshFactory::Sphere(1.0f, 20, 12); }, {-1, -1, -1}, {1, 1, 1}, true},
        {"capsule", [] { return MeshFactory::Capsule(0.5f, 3.0f, 16, 6); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
        {"plane", [] { return MeshFactory::Plane({4, 2}); }, {-2, 0, -1}, {2, 0, 1}, false},
        {"quad", [] { return MeshFactory::Quad({2, 1}); }, {-1, -0.5f, 0}, {1, 0.5f, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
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
            glm::vec3 face = glm::cross(b - a, cc - a);
            glm::vec3 normal = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
            EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3;
            if (c.closed) {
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
    auto plane = MeshFactory::Plane({10, 10}, {5, 3});
    float maxU = 0, maxV = 0;
    for (const auto& v : plane->Vertices()) {
        maxU = std::max(maxU, v.uv.x);
        maxV = std::max(maxV, v.uv.y);
    }
    EXPECT_FLOAT_EQ(maxU, 5.0f);
    EXPECT_FLOAT_EQ(maxV, 3.0f);
}

TEST(MeshFactory, NewGeometryMovesTheRevisionAndBounds)
{
    auto mesh = MeshFactory::Box();
    const auto id = mesh->Id();
    const auto revision = mesh->Revision();
    auto other = MeshFactory::Sphere(3.0f);
    mesh->SetGeometry(other->Vertices(), other->Indices());
    EXPECT_EQ(mesh->Id(), id);
    EXPECT_GT(mesh->Revision(), revision);
    EXPECT_NEAR(mesh->BoundsMax().y, 3.0f, 1e-4f);
    EXPECT_NE(MeshFactory::Box()->Id(), id);
}

} // namespace
