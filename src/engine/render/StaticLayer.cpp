// Static layer split, key and the moving draws' screen rectangle.
#include "engine/render/StaticLayer.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Splits a frame's draw plan into still and moving parts and finds the pixels the moving part
// touches, so that a kept picture of the still part can be reused. StaticLayerKey reduces the
// still draws, camera, light and sky to words for comparing frames. For moving draws, RectBuilder
// projects world boxes to pixel rectangles, AddScreenRect gathers them, and MovingScreenDraws
// pairs them with a key per draw for ChangedScreenRects to compare. The other helpers limit, cut
// and subtract such lists. Rectangles are half open: x1 and y1 lie just outside.
bool IsStatic(const RenderQueue& queue, const DrawEntry& e)
{
    switch (e.kind) {
    case DrawKind::Mesh:
        return queue.meshes[e.index].isStatic;
    case DrawKind::Sprite:
        return queue.sprites[e.index].isStatic;
    case DrawKind::Polyline:
    case DrawKind::Shadow:
        return false;
    }
    return false;
}

// Grows a pixel rectangle by where a world box lands; false when the box
// reaches behind the camera (its picture is then unbounded).
class RectBuilder {
public:
    RectBuilder(const glm::mat4& viewProj, glm::ivec2 drawable)
        : _viewProj(viewProj)
        , _drawable(drawable)
    {
    }

    // While all eight corners lie in front of the camera, the box's picture stays within the
    // extent of their projections, so corners are enough. The loop stops at the first corner that
    // makes the result unbounded.
    void AddBox(const glm::mat4& model, glm::vec3 min, glm::vec3 max)
    {
        const glm::mat4 clip = _viewProj * model;
        for (int i = 0; i < 8 && !_unbounded; ++i) {
            // The three bits of i pick the corner: i = 5 takes max.x, min.y and max.z.
            const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
            AddClip(clip * glm::vec4(corner, 1.0f));
        }
    }
    void AddReach(glm::vec3 center, float reach)
    {
        reach = std::abs(reach);
        AddBox(glm::mat4(1.0f), center - glm::vec3(reach), center + glm::vec3(reach));
    }

    [[nodiscard]] bool Unbounded() const noexcept { return _unbounded; }
    [[nodiscard]] PixelRect Rect() const
    {
        // Must come first: after an unbounded corner, _min and _max cover only part of the
        // picture.
        if (_unbounded)
            return {0, 0, _drawable.x, _drawable.y};
        // With no corner added, _min is still plus infinity and _max minus infinity, so the test
        // fails and the result is empty.
        if (!(_min.x <= _max.x && _min.y <= _max.y))
            return {};
        // Two pixels of margin for rasterisation rules and filtering.
        const auto toPixels = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
        // Clamps as a float, before the cast, because converting a value outside the range of int
        // is undefined.
        const auto clampTo = [](float v, int size) {
            return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
        };
        // With a width of 100, ndc -0.5 to 0.5 becomes 25 to 75 and, with the margin, 23 to 77.
        // The y axis is not flipped: ndc -1 maps to row 0, so rows count from the bottom, as in
        // OpenGL.
        PixelRect r;
        r.x0 = clampTo(std::floor(toPixels(_min.x, _drawable.x)) - 2.0f, _drawable.x);
        r.y0 = clampTo(std::floor(toPixels(_min.y, _drawable.y)) - 2.0f, _drawable.y);
        r.x1 = clampTo(std::ceil(toPixels(_max.x, _drawable.x)) + 2.0f, _drawable.x);
        r.y1 = clampTo(std::ceil(toPixels(_max.y, _drawable.y)) + 2.0f, _drawable.y);
        // A box wholly off the screen has both ends clamped to the same edge, which leaves no
        // width or height.
        return r.Empty() ? PixelRect{} : r;
    }

private:
    void AddClip(glm::vec4 p)
    {
        // Near the eye plane (or past it, or not a number) the projection
        // runs off: take the whole screen rather than guess.
        if (!(p.w > 1e-4f) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
            _unbounded = true;
            return;
        }
        const glm::vec2 ndc(p.x / p.w, p.y / p.w);
        _min = glm::min(_min, ndc);
        _max = glm::max(_max, ndc);
    }

    glm::mat4 _viewProj;
    glm::ivec2 _drawable;
    glm::vec2 _min{std::numeric_limits<float>::infinity()};
    glm::vec2 _max{-std::numeric_limits<float>::infinity()};
    bool _unbounded = false;
};

} // namespace

// Each half keeps the plan's order, which blending relies on. Shadows go to the moving half as a
// whole, and the culled count travels with the still half.
LayerSplit SplitStaticLayer(const RenderQueue& queue, const DrawPlan& plan)
{
    LayerSplit split;
    split.still.culled = plan.culled;
    for (const auto& e : plan.opaque)
        (IsStatic(queue, e) ? split.still.opaque : split.moving.opaque).push_back(e);
    for (const auto& e : plan.transparent)
        (IsStatic(queue, e) ? split.still.transparent : split.moving.transparent).push_back(e);
    split.moving.shadows = plan.shadows;
    return split;
}

// Holds what the kept picture depends on, so any field added to the mesh, material or sprite items
// that changes pixels must be added here, and in AddDrawWords for moving draws. Camera values are
// included, so any camera movement changes the key.
StaticLayerKey::StaticLayerKey(const RenderQueue& queue, const DrawPlan& still, glm::ivec2 drawable)
{
    Reserve(32 + (still.opaque.size() + still.transparent.size()) * 48);
    Add(static_cast<uint32_t>(drawable.x));
    Add(static_cast<uint32_t>(drawable.y));
    const CameraView& c = queue.camera;
    AddVec(c.position);
    Add(c.rotation.x), Add(c.rotation.y), Add(c.rotation.z), Add(c.rotation.w);
    Add(c.fieldOfView), Add(c.aspect), Add(c.nearPlane), Add(c.farPlane);
    AddVec(queue.light.direction);
    AddVec(queue.light.color);
    Add(queue.light.intensity);
    AddVec(queue.ambient);
    AddVec(queue.sky.top);
    AddVec(queue.sky.horizon);
    // A texture enters the key by Id and Revision rather than by its pixels. A null handle adds
    // two zeros, which keeps the number of values the same.
    const auto addTexture = [this](const std::shared_ptr<const Texture>& t) {
        Add(t ? t->Id() : uint64_t{0});
        Add(t ? t->Revision() : uint64_t{0});
    };
    for (const auto* list : {&still.opaque, &still.transparent}) {
        // Where one list ends: the same draws split differently are another layer.
        Add(static_cast<uint32_t>(list->size()));
        for (const auto& e : *list) {
            Add(static_cast<uint32_t>(e.kind));
            if (e.kind == DrawKind::Mesh) {
                const MeshItem& m = queue.meshes[e.index];
                Add(m.mesh ? m.mesh->Id() : uint64_t{0});
                Add(m.mesh ? m.mesh->Revision() : uint64_t{0});
                for (int col = 0; col < 4; ++col)
                    AddVec(m.model[col]);
                const Material& mat = m.material;
                Add(mat.color.r), Add(mat.color.g), Add(mat.color.b), Add(mat.color.a);
                addTexture(mat.texture);
                Add(static_cast<uint32_t>(mat.blend));
                Add(mat.alphaCutoff);
                // One bit per flag: 1 is lit, 2 is double sided, 3 is both.
                Add(static_cast<uint32_t>(mat.lit) | static_cast<uint32_t>(mat.doubleSided) << 1);
                AddVec(mat.uvScale);
                AddVec(mat.uvOffset);
                AddVec(mat.emission);
                Add(static_cast<uint32_t>(mat.sortingOrder));
            } else {
                // Anything that is not a mesh is read as a sprite. This relies on
                // SplitStaticLayer, which never puts polylines or shadows in the still half; their
                // index would point into the wrong list.
                const SpriteItem& s = queue.sprites[e.index];
                AddVec(s.position);
                AddVec(s.size);
                AddVec(s.pivot);
                addTexture(s.texture);
                AddVec(s.uvRect);
                AddVec(s.color);
                Add(static_cast<uint32_t>(s.billboard) | static_cast<uint32_t>(s.uprightBillboard) << 1
                    | static_cast<uint32_t>(s.flipX) << 2);
                Add(s.orientation.x), Add(s.orientation.y), Add(s.orientation.z), Add(s.orientation.w);
                Add(static_cast<uint32_t>(s.blend));
                Add(static_cast<uint32_t>(s.sortingOrder));
            }
        }
    }
}

namespace {

// The smallest rectangle around both. It does not check for empty input: an empty rectangle at 0,0
// would stretch the result to that corner, so callers must leave empty ones out.
PixelRect Union(const PixelRect& a, const PixelRect& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The first factor is widened before the multiplication, so the product is computed in 64 bits.
int64_t Area(const PixelRect& r)
{
    return int64_t{r.x1 - r.x0} * (r.y1 - r.y0);
}

// Two rectangles are better put back as one when that covers no more pixels.
bool Join(const PixelRect& a, const PixelRect& b)
{
    // Squares 0,0-10,10 and 10,0-20,10 join, as 200 <= 200. Squares 0,0-10,10 and 5,5-15,15 stay
    // apart, as their union covers 225 against 200, so lists may still hold overlapping
    // rectangles.
    return Area(Union(a, b)) <= Area(a) + Area(b);
}

} // namespace

int64_t PixelArea(const PixelRect& rect)
{
    return rect.Empty() ? 0 : Area(rect);
}

// Adds r to the list, first absorbing the rectangles it joins well with. Each merge makes r
// larger, so it may now join one that was passed over before; the scan therefore starts again.
// Every merge removes one entry, so the loop ends.
void AddScreenRect(std::vector<PixelRect>& rects, PixelRect r)
{
    if (r.Empty())
        return;
    // Overlapping rectangles become one where that covers fewer pixels.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            if (Join(rects[i], r)) {
                r = Union(r, rects[i]);
                rects.erase(rects.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
    }
    rects.push_back(r);
}

// Shortens the list by repeatedly joining the pair whose union adds the fewest pixels. A count of
// 0 is raised to 1, since a single rectangle has no partner to join. Each round removes two
// entries and adds one at most, so it ends.
void LimitScreenRects(std::vector<PixelRect>& rects, size_t count)
{
    count = std::max<size_t>(count, 1);
    while (rects.size() > count) {
        size_t bestA = 0, bestB = 1;
        // The cost is the union's area less both areas, and is negative where the pair overlaps
        // enough.
        int64_t bestCost = std::numeric_limits<int64_t>::max();
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (const int64_t cost = Area(Union(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]); cost < bestCost)
                    bestCost = cost, bestA = a, bestB = b;
        const PixelRect joined = Union(rects[bestA], rects[bestB]);
        // bestB is greater than bestA, so erasing it first keeps bestA's index valid.
        rects.erase(rects.begin() + static_cast<long>(bestB));
        rects.erase(rects.begin() + static_cast<long>(bestA));
        // Goes through AddScreenRect because the joined rectangle may now absorb others; the list
        // can end up shorter than count.
        AddScreenRect(rects, joined);
    }
}

// Rectangles that only share an edge do not overlap: 0,0-10,10 and 10,0-20,10 have no pixel in
// common.
bool Overlap(const PixelRect& a, const PixelRect& b)
{
    return !a.Empty() && !b.Empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

namespace {

// `pieces` less every hole; pieces that did not overlap still do not.
std::vector<PixelRect> CutOut(std::vector<PixelRect> pieces, const std::vector<PixelRect>& holes)
{
    // Holes are applied one after another, each to the pieces the last one left, so the holes
    // themselves may overlap.
    for (const PixelRect& h : holes) {
        std::vector<PixelRect> next;
        for (const PixelRect& p : pieces) {
            if (!Overlap(p, h)) {
                next.push_back(p);
                continue;
            }
            // Below and above the hole across the whole piece, then left and right of it.
            const int y0 = std::max(p.y0, h.y0), y1 = std::min(p.y1, h.y1);
            // Piece 0,0-10,10 with hole 2,2-4,4 gives 0,0-10,2 and 0,4-10,10, then 0,2-2,4 and
            // 4,2-10,4: 96 pixels, which is 100 less the hole's 4. Where the hole reaches past the
            // piece, the clamps make that strip empty and it is dropped.
            const PixelRect cut[4] = {{p.x0, p.y0, p.x1, y0}, {p.x0, y1, p.x1, p.y1},
                                      {p.x0, y0, std::max(p.x0, h.x0), y1}, {std::min(p.x1, h.x1), y0, p.x1, y1}};
            for (const PixelRect& c : cut)
                if (!c.Empty())
                    next.push_back(c);
        }
        pieces = std::move(next);
    }
    return pieces;
}

} // namespace

// Covers the same pixels with pieces that never overlap, so each pixel is handled once and the
// areas add up correctly. Earlier rectangles stay whole; later ones are cut around them.
std::vector<PixelRect> DisjointScreenRects(const std::vector<PixelRect>& rects)
{
    std::vector<PixelRect> out;
    // CutOut returns a finished list before the inner loop starts, so appending to out inside it
    // is sound.
    for (const PixelRect& r : rects)
        if (!r.Empty())
            for (const PixelRect& piece : CutOut({r}, out))
                out.push_back(piece);
    return out;
}

// The first list is made disjoint before cutting, so its overlaps are not returned twice.
std::vector<PixelRect> SubtractScreenRects(const std::vector<PixelRect>& from, const std::vector<PixelRect>& holes)
{
    return CutOut(DisjointScreenRects(from), holes);
}

namespace {

void AddTexture(MovingDrawKey& w, const std::shared_ptr<const Texture>& t)
{
    w.Add(t ? t->Id() : uint64_t{0});
    w.Add(t ? t->Revision() : uint64_t{0});
}

// Everything one moving draw's pixels depend on, as the layer key keeps them.
void AddDrawWords(MovingDrawKey& w, const RenderQueue& queue, const DrawEntry& e)
{
    // The kind leads, so draws of different kinds cannot match through equal values.
    w.Add(static_cast<uint32_t>(e.kind));
    switch (e.kind) {
    case DrawKind::Mesh: {
        const MeshItem& m = queue.meshes[e.index];
        w.Add(m.mesh ? m.mesh->Id() : uint64_t{0});
        w.Add(m.mesh ? m.mesh->Revision() : uint64_t{0});
        for (int col = 0; col < 4; ++col)
            w.AddVec(m.model[col]);
        const Material& mat = m.material;
        w.Add(mat.color.r), w.Add(mat.color.g), w.Add(mat.color.b), w.Add(mat.color.a);
        AddTexture(w, mat.texture);
        w.Add(static_cast<uint32_t>(mat.blend));
        w.Add(mat.alphaCutoff);
        w.Add(static_cast<uint32_t>(mat.lit) | static_cast<uint32_t>(mat.doubleSided) << 1);
        w.AddVec(mat.uvScale);
        w.AddVec(mat.uvOffset);
        w.AddVec(mat.emission);
        w.Add(static_cast<uint32_t>(mat.sortingOrder));
        break;
    }
    case DrawKind::Sprite: {
        const SpriteItem& s = queue.sprites[e.index];
        w.AddVec(s.position);
        w.AddVec(s.size);
        w.AddVec(s.pivot);
        AddTexture(w, s.texture);
        w.AddVec(s.uvRect);
        w.AddVec(s.color);
        w.Add(static_cast<uint32_t>(s.billboard) | static_cast<uint32_t>(s.uprightBillboard) << 1
              | static_cast<uint32_t>(s.flipX) << 2);
        w.Add(s.orientation.x), w.Add(s.orientation.y), w.Add(s.orientation.z), w.Add(s.orientation.w);
        w.Add(static_cast<uint32_t>(s.blend));
        w.Add(static_cast<uint32_t>(s.sortingOrder));
        break;
    }
    case DrawKind::Polyline: {
        const PolylineItem& l = queue.polylines[e.index];
        // Each length goes ahead of its values. Without it, two points with three widths would
        // give nine floats, just like three points with no widths.
        w.Add(static_cast<uint32_t>(l.points.size()));
        for (const glm::vec3& p : l.points)
            w.AddVec(p);
        w.Add(static_cast<uint32_t>(l.widths.size()));
        for (float width : l.widths)
            w.Add(width);
        w.Add(static_cast<uint32_t>(l.colors.size()));
        for (const glm::vec4& c : l.colors)
            w.AddVec(c);
        w.Add(l.startWidth), w.Add(l.endWidth);
        w.AddVec(l.startColor);
        w.AddVec(l.endColor);
        AddTexture(w, l.texture);
        w.Add(static_cast<uint32_t>(l.blend));
        w.Add(static_cast<uint32_t>(l.sortingOrder));
        break;
    }
    case DrawKind::Shadow: {
        const BlobShadowItem& s = queue.shadows[e.index];
        w.AddVec(s.position);
        w.Add(s.radius), w.Add(s.opacity);
        break;
    }
    }
}

// Where one draw lands (a few rectangles for a long line); false when it
// reaches behind the camera.
bool AddDrawRects(std::vector<PixelRect>& rects, const RenderQueue& queue, const DrawEntry& e,
                  const glm::mat4& viewProj, glm::ivec2 drawable)
{
    RectBuilder rect(viewProj, drawable);
    switch (e.kind) {
    case DrawKind::Mesh: {
        const MeshItem& m = queue.meshes[e.index];
        // Without a mesh no box is added, the rectangle stays empty and AddScreenRect ignores it.
        if (m.mesh)
            rect.AddBox(m.model, m.mesh->BoundsMin(), m.mesh->BoundsMax());
        break;
    }
    case DrawKind::Sprite: {
        // However it turns, a sprite's corners lie within this reach of
        // its position (its pivot's distance from the farthest corner).
        const SpriteItem& s = queue.sprites[e.index];
        // A pivot of 0,0 on a 3 by 4 sprite gives x = 3 and y = 4, so a reach of 5 in every
        // direction.
        const float x = std::max(std::abs(s.pivot.x), std::abs(1.0f - s.pivot.x)) * s.size.x;
        const float y = std::max(std::abs(s.pivot.y), std::abs(1.0f - s.pivot.y)) * s.size.y;
        rect.AddReach(s.position, std::hypot(x, y));
        break;
    }
    case DrawKind::Polyline: {
        // A few points at a time: a long arc's box would hold much that
        // it never covers.
        const PolylineItem& l = queue.polylines[e.index];
        // The greatest width found anywhere on the line serves all its points, so the boxes can be
        // too large but not too small.
        float width = std::max(std::abs(l.startWidth), std::abs(l.endWidth));
        for (float w : l.widths)
            width = std::max(width, std::abs(w));
        constexpr size_t kRun = 4;
        bool bounded = true;
        // Neighbouring runs share a point, so the segment between them is covered: ten points give
        // runs 0-4, 4-8 and 8-9. Fewer than two points give no run, which also keeps size() - 1
        // from wrapping round.
        for (size_t first = 0; first + 1 < l.points.size(); first += kRun) {
            RectBuilder run(viewProj, drawable);
            for (size_t i = first; i <= std::min(first + kRun, l.points.size() - 1); ++i)
                run.AddReach(l.points[i], width);
            bounded = bounded && !run.Unbounded();
            AddScreenRect(rects, run.Rect());
        }
        return bounded;
    }
    case DrawKind::Shadow: {
        const BlobShadowItem& s = queue.shadows[e.index];
        rect.AddReach(s.position, std::abs(s.radius) + 0.05f); // lifted a little off the ground
        break;
    }
    }
    AddScreenRect(rects, rect.Rect());
    return !rect.Unbounded();
}

} // namespace

// Gives each moving draw its key and the rectangles it covers. The keys hold no camera, light or
// drawable size, so two results can only be compared when those were the same for both.
std::vector<MovingDraw> MovingScreenDraws(const RenderQueue& queue, const DrawPlan& moving, glm::ivec2 drawable)
{
    const glm::mat4 viewProj = queue.camera.ViewProjection();
    std::vector<MovingDraw> draws;
    draws.reserve(moving.opaque.size() + moving.shadows.size() + moving.transparent.size());
    // The order must match MovingDraw::List, because the index is cast to it below.
    const std::vector<DrawEntry>* lists[] = {&moving.opaque, &moving.shadows, &moving.transparent};
    for (uint32_t list = 0; list < 3; ++list)
        for (size_t i = 0; i < lists[list]->size(); ++i) {
            const DrawEntry& e = (*lists[list])[i];
            MovingDraw d;
            d.entry = e;
            d.list = static_cast<MovingDraw::List>(list);
            // Its place in its list too: blending depends on the order.
            d.key.Add(list);
            // As the position is part of the key, a draw inserted at the front of a list makes all
            // later ones in that list count as changed.
            d.key.Add(static_cast<uint32_t>(i));
            AddDrawWords(d.key, queue, e);
            // Replaces whatever rectangles were gathered with the whole screen.
            if (!AddDrawRects(d.rects, queue, e, viewProj, drawable))
                d.rects = {PixelRect{0, 0, drawable.x, drawable.y}};
            draws.push_back(std::move(d));
        }
    return draws;
}

// Returns where the picture may differ between two frames. A draw that moved matches nothing on
// either side, so both its new place and its old one are added: the old one has to be cleared of
// it.
std::vector<PixelRect> ChangedScreenRects(const std::vector<MovingDraw>& before, const std::vector<MovingDraw>& now)
{
    // Each draw of one matched to an equal one of the other; what is left changed.
    std::vector<bool> matched(before.size(), false);
    std::vector<PixelRect> rects;
    for (const MovingDraw& d : now) {
        bool found = false;
        // An earlier draw is used up by its first match, so it cannot vouch for two draws of the
        // new frame.
        for (size_t i = 0; i < before.size() && !found; ++i)
            if (!matched[i] && before[i].key == d.key)
                matched[i] = found = true;
        if (!found)
            for (const PixelRect& r : d.rects)
                AddScreenRect(rects, r);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i])
            for (const PixelRect& r : before[i].rects)
                AddScreenRect(rects, r);
    return rects;
}

// Gathers all draws in one merged list, without keys. The first draw that reaches behind the
// camera settles the answer as the whole screen, so the rest are not looked at.
std::vector<PixelRect> MovingScreenRects(const RenderQueue& queue, const DrawPlan& moving, glm::ivec2 drawable)
{
    const glm::mat4 viewProj = queue.camera.ViewProjection();
    std::vector<PixelRect> rects;
    for (const auto* list : {&moving.opaque, &moving.shadows, &moving.transparent})
        for (const auto& e : *list)
            if (!AddDrawRects(rects, queue, e, viewProj, drawable))
                return {PixelRect{0, 0, drawable.x, drawable.y}};
    return rects;
}

// One rectangle around everything that moves, empty when nothing does. The first rectangle
// replaces the empty start value, as Union would otherwise count that one in.
PixelRect MovingScreenRect(const RenderQueue& queue, const DrawPlan& moving, glm::ivec2 drawable)
{
    PixelRect all;
    for (const PixelRect& r : MovingScreenRects(queue, moving, drawable))
        all = all.Empty() ? r : Union(all, r);
    return all;
}

} // namespace engine
