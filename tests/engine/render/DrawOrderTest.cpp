// The order of a frame's draws: opaque first, transparent far to near.
#include "engine/render/DrawOrder.h"
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace engine;

// Builds a queue item whose model matrix is a pure translation, so the mesh keeps its size and its
// local origin lands on the position. The pointer is shared, so one box can serve many items, and
// null passes straight through for the test of missing meshes.
MeshItem MeshAt(std::shared_ptr<const Mesh> mesh, glm::vec3 position, BlendMode blend, int order = 0)
{
    MeshItem item;
    item.mesh = std::move(mesh);
    item.model = glm::translate(glm::mat4(1.0f), position);
    item.material.blend = blend;
    item.material.sortingOrder = order;
    return item;
}

// All three kinds of transparent item are merged into one far-to-near list, because blending needs
// whatever lies behind to be drawn already, whichever queue it came from.
TEST(DrawOrder, OpaqueSplitFromTransparentWhichRunsFarToNear)
{
    RenderQueue q;
    q.camera.position = {0, 0, -10}; // looking along +z
    auto box = MeshFactory::Box();
    q.meshes.push_back(MeshAt(box, {0, 0, 5}, BlendMode::Transparent));  // 0: distance 15
    q.meshes.push_back(MeshAt(box, {0, 0, 0}, BlendMode::Opaque));       // 1
    q.meshes.push_back(MeshAt(box, {0, 0, 20}, BlendMode::Additive));    // 2: distance 30
    q.meshes.push_back(MeshAt(box, {0, 0, 1}, BlendMode::Cutout));       // 3: opaque pass
    SpriteItem sprite;
    sprite.position = {0, 0, 10}; // distance 20
    q.sprites.push_back(sprite);
    PolylineItem line;
    line.points = {{-1, 0, -5}, {1, 0, -5}}; // distance 5
    q.polylines.push_back(line);
    PolylineItem tooShort;
    // A single point spans no segment, so this line must not appear in the plan; if it did, the
    // transparent list would hold five entries.
    tooShort.points = {{0, 0, 0}};
    q.polylines.push_back(tooShort);
    q.shadows.push_back({});

    DrawPlan plan = PlanDraws(q);
    ASSERT_EQ(plan.opaque.size(), 2u);
    EXPECT_EQ(plan.shadows.size(), 1u);
    ASSERT_EQ(plan.transparent.size(), 4u);
    // An index counts within its own kind's queue, so it identifies an item only together with the
    // kind: Mesh 0, Sprite 0 and Polyline 0 all occur here.
    std::vector<std::pair<DrawKind, size_t>> order;
    for (const auto& e : plan.transparent)
        order.emplace_back(e.kind, e.index);
    // By distance from the camera at z = -10 this is 30, 20, 15, 5. Additive items sort among the
    // transparent ones.
    std::vector<std::pair<DrawKind, size_t>> expected = {
        {DrawKind::Mesh, 2}, {DrawKind::Sprite, 0}, {DrawKind::Mesh, 0}, {DrawKind::Polyline, 0}};
    EXPECT_EQ(order, expected);
}

// The sorting order is compared first and distance only breaks ties. By distance alone the item at
// 50 would be drawn first; its order of 1 puts it last, after those at 9 and 2.
TEST(DrawOrder, HigherSortingOrderDrawsLaterWhateverTheDistance)
{
    RenderQueue q;
    auto box = MeshFactory::Box();
    q.meshes.push_back(MeshAt(box, {0, 0, 50}, BlendMode::Transparent, 1)); // far, but on top
    q.meshes.push_back(MeshAt(box, {0, 0, 2}, BlendMode::Transparent, 0));
    q.meshes.push_back(MeshAt(box, {0, 0, 9}, BlendMode::Transparent, 0));
    DrawPlan plan = PlanDraws(q);
    ASSERT_EQ(plan.transparent.size(), 3u);
    EXPECT_EQ(plan.transparent[0].index, 2u);
    EXPECT_EQ(plan.transparent[1].index, 1u);
    EXPECT_EQ(plan.transparent[2].index, 0u);
}

// The planner has to cope with a null mesh pointer as well as a mesh without geometry, in the
// opaque and the transparent pass alike.
TEST(DrawOrder, EmptyOrMissingMeshesAreSkipped)
{
    RenderQueue q;
    q.meshes.push_back(MeshAt(nullptr, {}, BlendMode::Opaque));
    q.meshes.push_back(MeshAt(std::make_shared<Mesh>(), {}, BlendMode::Transparent));
    DrawPlan plan = PlanDraws(q);
    EXPECT_TRUE(plan.opaque.empty());
    EXPECT_TRUE(plan.transparent.empty());
}

} // namespace

namespace {

// The camera at the origin looks along +z with a 60 degree lens.
TEST(DrawOrder, ItemsWhollyOutOfViewAreLeftOut)
{
    struct Case {
        const char* what;
        glm::vec3 at;
        bool seen;
    };
    // At 10 units ahead a 60 degree lens reaches 10 * tan 30, about 5.8, from its axis, so an
    // offset of 40 is well outside. The last two rows guard against culling too much: an item
    // counts as seen when any part of it may be in view, even if its centre is not.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"far to the left", {-40, 0, 10}, false},
        {"far above", {0, 40, 10}, false},
        {"beyond the far plane", {0, 0, 600}, false},
        {"straddling the left edge", {-3.5f, 0, 10}, true},
        {"around the eye", {0, 0, 0}, true},
    };
    auto box = MeshFactory::Box();
    for (const Case& c : cases) {
        RenderQueue q;
        // The same place is tried in four guises, opaque mesh, transparent mesh, sprite and
        // shadow, so that each path through the culling is covered.
        q.meshes.push_back(MeshAt(box, c.at, BlendMode::Opaque));
        q.meshes.push_back(MeshAt(box, c.at, BlendMode::Transparent));
        SpriteItem sprite;
        sprite.position = c.at;
        q.sprites.push_back(sprite);
        BlobShadowItem shadow;
        shadow.position = c.at;
        q.shadows.push_back(shadow);
        const DrawPlan plan = PlanDraws(q);
        EXPECT_EQ(plan.opaque.size(), c.seen ? 1u : 0u) << c.what;
        // Two entries are expected because the transparent mesh and the sprite share this list.
        EXPECT_EQ(plan.transparent.size(), c.seen ? 2u : 0u) << c.what;
        EXPECT_EQ(plan.shadows.size(), c.seen ? 1u : 0u) << c.what;
        // The count runs over all the queues together, one for each item left out.
        EXPECT_EQ(plan.culled, c.seen ? 0 : 4) << c.what;
    }
}

TEST(DrawOrder, ALongMeshReachingIntoViewIsKeptAndOpaqueRunsNearToFar)
{
    RenderQueue q;
    auto box = MeshFactory::Box();
    // A 200 m long ground strip centred behind the camera still shows ahead.
    MeshItem ground = MeshAt(box, {0, -1, -50}, BlendMode::Opaque);
    // The scale is multiplied on the right, so it acts before the translation and the centre stays
    // at z = -50. The strip then runs from -150 to 50, and culling has to use these scaled bounds,
    // not the centre.
    ground.model = glm::scale(ground.model, {10, 0.1f, 200});
    q.meshes.push_back(ground);
    q.meshes.push_back(MeshAt(box, {0, 0, 30}, BlendMode::Opaque));
    q.meshes.push_back(MeshAt(box, {0, 0, 5}, BlendMode::Cutout));
    const DrawPlan plan = PlanDraws(q);
    ASSERT_EQ(plan.opaque.size(), 3u);
    // The ground comes first because its centre lies at -50 along the view, ahead of 5 and 30; its
    // straight-line distance of about 50 would have put it last. Cutout and opaque meshes are
    // sorted together.
    EXPECT_EQ(plan.opaque[0].index, 0u);
    EXPECT_EQ(plan.opaque[1].index, 2u);
    EXPECT_EQ(plan.opaque[2].index, 1u);
}

} // namespace
