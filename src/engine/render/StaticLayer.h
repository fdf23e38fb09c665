// The split of a frame's draws into the static layer (what is marked static:
// drawn once, kept by the renderer and reused while nothing in it changes)
// and the moving rest, drawn over it every frame; the key that tells whether
// a kept layer is still the one this frame would draw; and the part of the
// screen the moving rest can touch. Pure logic, shared by every renderer.
//
// The moving rest is depth-tested against the layer, so a static opaque or
// cutout surface (a post, the net) hides what moves behind it. Transparent
// static things are blended into the layer and so lie under everything that
// moves: mark as static only transparent things that are behind the play
// (crowd rows, stand glows).
#pragma once

#include "engine/render/DrawOrder.h"
#include "engine/render/ExactKey.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct LayerSplit {
    DrawPlan still;  // static opaque and transparent draws (no shadows)
    DrawPlan moving; // everything else, shadows too
    [[nodiscard]] bool HasStill() const noexcept { return !still.opaque.empty() || !still.transparent.empty(); }
    [[nodiscard]] bool HasMoving() const noexcept
    {
        return !moving.opaque.empty() || !moving.shadows.empty() || !moving.transparent.empty();
    }
};

[[nodiscard]] LayerSplit SplitStaticLayer(const RenderQueue& queue, const DrawPlan& plan);

// Everything the static layer's pixels depend on: the drawable's size, the
// camera, light and sky, and each static draw in order with its geometry and
// texture revisions. Two equal keys draw the same pixels. Floats are kept as
// their bits, so a NaN compares equal to itself and the key is exact.
class StaticLayerKey : public ExactKey {
public:
    StaticLayerKey() = default;
    StaticLayerKey(const RenderQueue& queue, const DrawPlan& still, glm::ivec2 drawable);
    bool operator==(const StaticLayerKey&) const = default;
};

// Pixels, origin bottom left (as GL counts them), from x0,y0 up to but not
// including x1,y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool Empty() const noexcept { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

// Rectangles of the drawable that hold every pixel the moving draws can
// touch (with a margin): one for each moving thing (a few for a long line),
// two joined into one where that covers no more pixels; the whole drawable
// when one of them reaches behind the camera. None when nothing moves.
[[nodiscard]] std::vector<PixelRect> MovingScreenRects(const RenderQueue& queue, const DrawPlan& moving,
                                                       glm::ivec2 drawable);
// Adds `rect` to `rects`, joined with each one it meets where a single
// rectangle covers no more pixels than the two; an empty one adds nothing.
void AddScreenRect(std::vector<PixelRect>& rects, PixelRect rect);
// Joins the two rectangles whose union adds the fewest pixels until at most
// `count` are left (each rectangle costs a pass of its own).
void LimitScreenRects(std::vector<PixelRect>& rects, size_t count);
[[nodiscard]] int64_t PixelArea(const PixelRect& rect);
// The pixels of `from` that lie in none of `holes`, as rectangles that do
// not overlap (each piece may be put back once and drawn over once).
[[nodiscard]] std::vector<PixelRect> SubtractScreenRects(const std::vector<PixelRect>& from,
                                                         const std::vector<PixelRect>& holes);
// The same pixels as `rects`, in rectangles that do not overlap.
[[nodiscard]] std::vector<PixelRect> DisjointScreenRects(const std::vector<PixelRect>& rects);
[[nodiscard]] bool Overlap(const PixelRect& a, const PixelRect& b);
// The exact key of one moving draw, filled by MovingScreenDraws.
class MovingDrawKey : public ExactKey {
public:
    using ExactKey::Add;
    using ExactKey::AddVec;
    bool operator==(const MovingDrawKey&) const = default;
};
// One moving draw as the screen shows it: all its pixels depend on, exactly
// (its place in its list too), and where it lands.
struct MovingDraw {
    enum class List : uint32_t { Opaque, Shadows, Transparent };
    DrawEntry entry;
    List list = List::Opaque;
    MovingDrawKey key;
    std::vector<PixelRect> rects; // the whole drawable when it reaches behind the camera
};
[[nodiscard]] std::vector<MovingDraw> MovingScreenDraws(const RenderQueue& queue, const DrawPlan& moving,
                                                        glm::ivec2 drawable);
// Where two frames' moving draws differ: the rectangles of each draw of one
// that has no equal in the other.
[[nodiscard]] std::vector<PixelRect> ChangedScreenRects(const std::vector<MovingDraw>& before,
                                                        const std::vector<MovingDraw>& now);
// The one rectangle round all of those (empty when nothing moves).
[[nodiscard]] PixelRect MovingScreenRect(const RenderQueue& queue, const DrawPlan& moving, glm::ivec2 drawable);

} // namespace engine
