// The split of a frame into its kept static layer and the moving rest, the
// key that says when the layer must be drawn again, and the part of the
// screen the moving rest can reach.
#include "engine/render/MeshFactory.h"
#include "engine/render/StaticLayer.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>

namespace {

using namespace engine;

constexpr glm::ivec2 kDrawable{720, 1280};

struct Scene {
    RenderQueue queue;
    std::shared_ptr<Mesh> box = MeshFactory::Box();
    std::shared_ptr<Texture> picture = Texture::Create(Bitmap(4, 4, {255, 255, 255, 255}));

    Scene()
    {
        queue.camera.position = {0, 1.7f, -13.5f};
        queue.camera.rotation = EulerDegrees({20.0f, 0.0f, 0.0f});
        queue.camera.aspect = static_cast<float>(kDrawable.x) / kDrawable.y;
        MeshItem stand{box, glm::translate(glm::mat4(1), {0, 2, 12}), {}, true};
        stand.material.texture = picture;
        MeshItem ball{box, glm::scale(glm::translate(glm::mat4(1), {0, 0.11f, -11}), glm::vec3(0.22f)), {}, false};
        queue.meshes = {stand, ball};
        SpriteItem crowd;
        crowd.position = {0, 3, 12};
        crowd.texture = picture;
        crowd.isStatic = true;
        SpriteItem flash = crowd;
        flash.isStatic = false;
        queue.sprites = {crowd, flash};
        queue.shadows.push_back({{0, 0, -11}, 0.16f, 0.5f});
    }

    [[nodiscard]] StaticLayerKey Key() const
    {
        return StaticLayerKey(queue, SplitStaticLayer(queue, PlanDraws(queue)).still, kDrawable);
    }
};

TEST(StaticLayer, SplitsWhatIsMarkedStaticFromTheMovingRestAndKeepsTheirOrder)
{
    Scene s;
    const LayerSplit split = SplitStaticLayer(s.queue, PlanDraws(s.queue));
    ASSERT_EQ(split.still.opaque.size(), 1u);
    EXPECT_EQ(split.still.opaque[0].index, 0u);
    ASSERT_EQ(split.still.transparent.size(), 1u);
    EXPECT_EQ(split.still.transparent[0].index, 0u);
    EXPECT_TRUE(split.still.shadows.empty()); // shadows follow what moves
    ASSERT_EQ(split.moving.opaque.size(), 1u);
    EXPECT_EQ(split.moving.opaque[0].index, 1u);
    ASSERT_EQ(split.moving.transparent.size(), 1u);
    EXPECT_EQ(split.moving.transparent[0].index, 1u);
    EXPECT_EQ(split.moving.shadows.size(), 1u);
    EXPECT_TRUE(split.HasStill());
    EXPECT_TRUE(split.HasMoving());
}

// Every change that alters the layer's pixels changes its key; changes to
// the moving rest do not (they would redraw the layer for nothing).
TEST(StaticLayer, KeyChangesWithEverythingTheLayerShowsAndNothingElse)
{
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool changesKey;
    };
    const std::vector<Case> cases = {
        {"camera moved", [](Scene& s) { s.queue.camera.position.y += 0.01f; }, true},
        {"camera turned", [](Scene& s) { s.queue.camera.rotation = EulerDegrees({1, 0, 0}); }, true},
        {"lens", [](Scene& s) { s.queue.camera.fieldOfView += 1.0f; }, true},
        {"aspect", [](Scene& s) { s.queue.camera.aspect = 0.5f; }, true},
        {"light", [](Scene& s) { s.queue.light.intensity = 0.5f; }, true},
        {"ambient", [](Scene& s) { s.queue.ambient = glm::vec3(0.2f); }, true},
        {"sky", [](Scene& s) { s.queue.sky.horizon.r = 0.1f; }, true},
        {"static mesh moved", [](Scene& s) { s.queue.meshes[0].model[3].x += 0.01f; }, true},
        {"static mesh recoloured", [](Scene& s) { s.queue.meshes[0].material.color.g = 0.5f; }, true},
        {"static mesh blend", [](Scene& s) { s.queue.meshes[0].material.blend = BlendMode::Cutout; }, true},
        {"static mesh uv", [](Scene& s) { s.queue.meshes[0].material.uvOffset.x = 0.5f; }, true},
        {"static mesh geometry", [](Scene& s) { s.box->SetGeometry(s.box->Vertices(), s.box->Indices()); }, true},
        {"static picture", [](Scene& s) { s.picture->SetPixels(Bitmap(4, 4, {0, 0, 0, 255})); }, true},
        {"static mesh gone", [](Scene& s) { s.queue.meshes[0].isStatic = false; }, true},
        {"crowd frame", [](Scene& s) { s.queue.sprites[0].uvRect.x = 0.5f; }, true},
        {"crowd mirrored", [](Scene& s) { s.queue.sprites[0].flipX = true; }, true},
        {"crowd tint", [](Scene& s) { s.queue.sprites[0].color.a = 0.5f; }, true},
        {"ball moved", [](Scene& s) { s.queue.meshes[1].model[3].z += 1.0f; }, false},
        {"flash moved", [](Scene& s) { s.queue.sprites[1].position.x += 1.0f; }, false},
        {"shadow moved", [](Scene& s) { s.queue.shadows[0].position.x += 1.0f; }, false},
        {"a line drawn", [](Scene& s) {
             PolylineItem line;
             line.points = {{0, 0, -11}, {0, 1, 0}};
             s.queue.polylines.push_back(line);
         }, false},
        {"nothing", [](Scene&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        const StaticLayerKey before = s.Key();
        ASSERT_FALSE(before.Empty());
        c.change(s);
        EXPECT_EQ(!(s.Key() == before), c.changesKey);
    }
    Scene s;
    const LayerSplit split = SplitStaticLayer(s.queue, PlanDraws(s.queue));
    EXPECT_FALSE(StaticLayerKey(s.queue, split.still, {720, 1281}) == StaticLayerKey(s.queue, split.still, kDrawable))
        << "a new drawable size needs a new layer";
}

TEST(StaticLayer, MovingRectHoldsWhatMovesAndIsTheWholeScreenWhenItReachesBehindTheCamera)
{
    Scene s;
    LayerSplit split = SplitStaticLayer(s.queue, PlanDraws(s.queue));
    const PixelRect rect = MovingScreenRect(s.queue, split.moving, kDrawable);
    ASSERT_FALSE(rect.Empty());
    // Small things near the spot: well inside the screen, far from whole.
    EXPECT_GT(rect.x0, 0);
    EXPECT_LT(rect.x1, kDrawable.x);
    EXPECT_LT((rect.x1 - rect.x0) * (rect.y1 - rect.y0), kDrawable.x * kDrawable.y / 2);
    // The ball's centre and the flash's position lie inside it (y up from the bottom).
    for (glm::vec3 p : {glm::vec3(0, 0.11f, -11), s.queue.sprites[1].position}) {
        auto at = s.queue.camera.WorldToScreen(p, glm::vec2(kDrawable));
        ASSERT_TRUE(at.has_value());
        EXPECT_GE(at->x, rect.x0);
        EXPECT_LT(at->x, rect.x1);
        EXPECT_GE(kDrawable.y - at->y, rect.y0);
        EXPECT_LT(kDrawable.y - at->y, rect.y1);
    }

    // One rectangle for each thing apart, all inside the one round them;
    // together far smaller than it when the things lie far apart.
    s.queue.sprites[1].position = {-6, 4, 12}; // a flash high up in the stand, far from the ball
    s.queue.sprites[1].size = {0.5f, 0.5f};
    split = SplitStaticLayer(s.queue, PlanDraws(s.queue));
    const std::vector<PixelRect> rects = MovingScreenRects(s.queue, split.moving, kDrawable);
    const PixelRect all = MovingScreenRect(s.queue, split.moving, kDrawable);
    ASSERT_EQ(rects.size(), 2u); // the ball with its shadow, and the flash
    int64_t area = 0;
    for (const PixelRect& r : rects) {
        EXPECT_TRUE(r.x0 >= all.x0 && r.y0 >= all.y0 && r.x1 <= all.x1 && r.y1 <= all.y1);
        area += int64_t{r.x1 - r.x0} * (r.y1 - r.y0);
    }
    EXPECT_LT(area * 4, int64_t{all.x1 - all.x0} * (all.y1 - all.y0));
    for (glm::vec3 p : {glm::vec3(0, 0.11f, -11), s.queue.sprites[1].position}) {
        auto at = s.queue.camera.WorldToScreen(p, glm::vec2(kDrawable));
        ASSERT_TRUE(at.has_value());
        const float x = at->x, y = kDrawable.y - at->y;
        EXPECT_TRUE(std::any_of(rects.begin(), rects.end(),
                                [&](const PixelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }));
    }

    // A moving mesh that reaches behind the camera: its picture has no bound.
    s.queue.meshes[1].model = glm::scale(glm::translate(glm::mat4(1), {0, 1.7f, -13.5f}), glm::vec3(2.0f));
    split = SplitStaticLayer(s.queue, PlanDraws(s.queue));
    EXPECT_EQ(MovingScreenRect(s.queue, split.moving, kDrawable), (PixelRect{0, 0, kDrawable.x, kDrawable.y}));
    EXPECT_EQ(MovingScreenRects(s.queue, split.moving, kDrawable).size(), 1u);

    // Nothing moving: nothing to draw over the layer.
    Scene still;
    still.queue.meshes.pop_back();
    still.queue.sprites.pop_back();
    still.queue.shadows.clear();
    split = SplitStaticLayer(still.queue, PlanDraws(still.queue));
    EXPECT_FALSE(split.HasMoving());
    EXPECT_TRUE(MovingScreenRect(still.queue, split.moving, kDrawable).Empty());
    EXPECT_TRUE(MovingScreenRects(still.queue, split.moving, kDrawable).empty());
}

} // namespace

namespace {

bool Covers(const std::vector<engine::PixelRect>& rects, int x, int y)
{
    return std::any_of(rects.begin(), rects.end(),
                       [&](const engine::PixelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
}

} // namespace

// Rectangles to put back are joined only where one covers no more pixels
// than two, and cut down to a few by the cheapest joins; none ever loses a
// pixel of what was added.
TEST(StaticLayer, ScreenRectsJoinWhereItIsCheaperAndNeverLoseAPixel)
{
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        size_t limit;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"an empty one adds nothing", {{5, 5, 5, 9}, {3, 3, 1, 1}}, 8, 0},
        {"one inside another", {{0, 0, 100, 100}, {10, 10, 20, 20}}, 8, 1},
        {"side by side, touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 8, 1},
        {"far apart stay two", {{0, 0, 10, 10}, {500, 500, 510, 510}}, 8, 2},
        {"a cross stays two", {{0, 40, 100, 60}, {40, 0, 60, 100}}, 8, 2},
        {"many small ones cut to the limit", {{0, 0, 4, 4}, {50, 0, 54, 4}, {100, 0, 104, 4}, {0, 300, 4, 304}}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelRect> rects;
        for (const PixelRect& r : c.added)
            AddScreenRect(rects, r);
        LimitScreenRects(rects, c.limit);
        EXPECT_EQ(rects.size(), c.expected);
        for (const PixelRect& r : c.added) {
            if (r.Empty())
                continue;
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x)
                    ASSERT_TRUE(Covers(rects, x, y)) << x << "," << y;
        }
    }
}

// What is left of some rectangles once others are cut out of them comes in
// pieces that do not overlap, holding every pixel left and none cut out; the
// same for rectangles made not to overlap, with nothing cut out.
TEST(StaticLayer, CutRectsCoverWhatIsLeftOnceAndNothingCutOut)
{
    struct Case {
        const char* name;
        std::vector<PixelRect> from, holes;
    };
    const std::vector<Case> cases = {
        {"nothing to cut", {{0, 0, 20, 10}}, {}},
        {"a hole in the middle", {{0, 0, 20, 20}}, {{5, 5, 15, 15}}},
        {"a hole over an edge", {{0, 0, 20, 20}}, {{10, -5, 30, 8}}},
        {"cut away whole", {{4, 4, 8, 8}}, {{0, 0, 20, 20}}},
        {"two holes, overlapping each other", {{0, 0, 30, 30}}, {{5, 5, 15, 15}, {10, 10, 25, 20}}},
        {"overlapping rects, one hole", {{0, 0, 20, 20}, {10, 10, 30, 30}}, {{12, 0, 16, 40}}},
        {"empty rects", {{5, 5, 5, 9}}, {{1, 1, 1, 1}}},
    };
    const auto inAny = [](const std::vector<PixelRect>& rects, int x, int y) {
        return static_cast<int>(std::count_if(rects.begin(), rects.end(), [&](const PixelRect& r) {
            return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
        }));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PixelRect> left = SubtractScreenRects(c.from, c.holes);
        const std::vector<PixelRect> disjoint = DisjointScreenRects(c.from);
        for (int y = -6; y < 42; ++y)
            for (int x = -6; x < 42; ++x) {
                const bool wanted = inAny(c.from, x, y) > 0 && inAny(c.holes, x, y) == 0;
                ASSERT_EQ(inAny(left, x, y), wanted ? 1 : 0) << x << "," << y;
                ASSERT_EQ(inAny(disjoint, x, y), inAny(c.from, x, y) > 0 ? 1 : 0) << x << "," << y;
            }
    }
}

namespace {

// The moving draws of the scene above, as the screen shows them.
std::vector<MovingDraw> DrawsOf(const RenderQueue& q)
{
    return MovingScreenDraws(q, SplitStaticLayer(q, PlanDraws(q)).moving, kDrawable);
}

bool Holds(const std::vector<PixelRect>& rects, const std::vector<PixelRect>& inner)
{
    return std::all_of(inner.begin(), inner.end(), [&](const PixelRect& i) {
        return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
            return i.x0 >= r.x0 && i.y0 >= r.y0 && i.x1 <= r.x1 && i.y1 <= r.y1;
        });
    });
}

} // namespace

// Between two frames, what changed on screen is where a moving draw of one
// has no equal in the other: its old and its new place; nothing when all are
// the same, whatever else moves with them.
TEST(StaticLayer, ChangedRectsHoldTheOldAndNewPlaceOfEachDrawThatChanged)
{
    struct Case {
        const char* name;
        std::function<void(RenderQueue&)> change;
        bool ballOnly; // the ball's rectangles alone changed
    };
    const std::vector<Case> cases = {
        {"nothing", [](RenderQueue&) {}, false},
        {"ball rolled", [](RenderQueue& q) { q.meshes[1].model = glm::translate(q.meshes[1].model, {0.5f, 0, 0}); }, true},
        {"ball recoloured", [](RenderQueue& q) { q.meshes[1].material.color.r = 0.5f; }, true},
        {"shadow grew", [](RenderQueue& q) { q.shadows[0].radius = 0.3f; }, false},
        {"flash faded", [](RenderQueue& q) { q.sprites[1].color.a = 0.5f; }, false},
        {"shadow gone", [](RenderQueue& q) { q.shadows.clear(); }, false},
        {"a line drawn", [](RenderQueue& q) {
             PolylineItem l;
             l.points = {{-1, 0.1f, -10}, {1, 0.5f, -8}};
             q.polylines.push_back(l);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s; // one scene: the same meshes and pictures before and after
        RenderQueue after = s.queue;
        c.change(after);
        const std::vector<MovingDraw> a = DrawsOf(s.queue), b = DrawsOf(after);
        const std::vector<PixelRect> changed = ChangedScreenRects(a, b);
        if (std::string(c.name) == "nothing") {
            EXPECT_TRUE(changed.empty());
            continue;
        }
        ASSERT_FALSE(changed.empty());
        // Every draw that differs is held, at its old place and its new.
        for (const auto* side : {&a, &b})
            for (const MovingDraw& d : *side) {
                const auto& other = side == &a ? b : a;
                const bool same = std::any_of(other.begin(), other.end(), [&](const MovingDraw& o) { return o.key == d.key; });
                if (!same) {
                    EXPECT_TRUE(Holds(changed, d.rects));
                }
            }
        if (c.ballOnly) {
            const auto ballRects = [](const std::vector<MovingDraw>& draws) {
                for (const MovingDraw& d : draws)
                    if (d.entry.kind == DrawKind::Mesh && d.entry.index == 1)
                        return d.rects;
                return std::vector<PixelRect>{};
            };
            int64_t area = 0, ball = 0;
            for (const PixelRect& r : changed)
                area += PixelArea(r);
            for (const auto& r : ballRects(a))
                ball += PixelArea(r);
            for (const auto& r : ballRects(b))
                ball += PixelArea(r);
            EXPECT_LE(area, ball) << "more than the ball's two places";
        }
    }
}
