/*
 * Walks a canvas's object tree to lay it out, paint it, list its graphics and find what lies under
 * a point. The paint and hit walks start with the whole canvas as rectangle and pass rectangle,
 * group state and clip down to the children, computing them afresh on each call. Rectangles stay
 * y-up until ToScreenRect flips them for drawing and hit tests. Canvas size and scale are shared
 * by all canvases. PaintTree and Walk have to visit in the same order, or Raycast would disagree
 * with what is seen on top.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace engine {
namespace {
glm::vec2 g_canvasSize = Canvas::REFERENCE_RESOLUTION;
float g_scale = 1.f;

struct GroupState {
    float alpha = 1.f;
    bool blocksRaycasts = true;
};

// Folds the object's own enabled groups into the state from above; alphas multiply, so 0.5 under
// 0.5 gives 0.25. The state is passed by value, so siblings do not affect each other.
GroupState Apply(GroupState parent, const GameObject& object)
{
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled())
            continue;
        // Drops the state from above, and also what earlier groups on this same object added.
        if (group->ignoreParentGroups)
            parent = {};
        parent.alpha *= group->alpha;
        parent.blocksRaycasts = parent.blocksRaycasts && group->blocksRaycasts;
    }
    return parent;
}

// A scaled object (a dialog popping in) grows or shrinks about its pivot,
// and its children with it.
Rect RectOf(const GameObject& object, const Rect& parent)
{
    const RectTransform* rt = object.GetRectTransform();
    // Without a RectTransform the object takes its parent's rectangle, and its children are placed
    // in that.
    if (!rt)
        return parent;
    Rect r = rt->RectIn(parent);
    const glm::vec3& s = rt->LocalScale();
    if (s.x != 1.f || s.y != 1.f) {
        // The pivot point stays put: x = 0, width 100, pivot 0.5 and scale 2 give width 200 and x
        // = 50 - 100 = -50.
        const glm::vec2 pivot{r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
        r.width *= s.x;
        r.height *= s.y;
        r.x = pivot.x - r.width * rt->pivot.x;
        r.y = pivot.y - r.height * rt->pivot.y;
    }
    return r;
}

bool HasMask(const GameObject& object)
{
    const RectMask* mask = object.GetComponent<RectMask>();
    return mask && mask->IsEnabled();
}

// Depth first in paint order; `visit(object, rect, groups, clip)`.
template <class F>
void Walk(const GameObject& object, const Rect& rect, GroupState groups, const UiRect& clip, F&& visit)
{
    visit(object, rect, groups, clip);
    // A mask clips the children but not the object's own graphics, just as PaintTree pushes its
    // clip after painting them.
    const UiRect childClip = HasMask(object) ? clip.Intersect(ToScreenRect(rect)) : clip;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        if (!child->IsActiveSelf() || child->IsDestroying())
            continue;
        Walk(*child, RectOf(*child, rect), Apply(groups, *child), childClip, visit);
    }
}

void PaintTree(UiDrawList& list, const GameObject& object, const Rect& rect, GroupState groups)
{
    for (const Graphic* g : object.GetComponents<Graphic>())
        if (g->IsEnabled())
            g->Paint(list, ToScreenRect(rect), groups.alpha);
    // One reading decides both PushClip and PopClip, so the two stay paired.
    const bool mask = HasMask(object);
    if (mask)
        list.PushClip(ToScreenRect(rect));
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        if (child->IsActiveSelf() && !child->IsDestroying())
            PaintTree(list, *child, RectOf(*child, rect), Apply(groups, *child));
    }
    if (mask)
        list.PopClip();
}

// Inner groups are laid out first, so an outer group arranges children that are already done.
void LayoutPostOrder(const GameObject& object)
{
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        if (child->IsActiveSelf())
            LayoutPostOrder(*child);
    }
    if (auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->IsEnabled())
        group->ApplyLayout();
}
} // namespace

void Canvas::SetWindowSize(glm::vec2 pixels) noexcept
{
    // A zero size would make the scale 0 and the division below meaningless, so the previous size
    // is kept.
    if (pixels.x <= 0.f || pixels.y <= 0.f)
        return;
    // The smaller ratio makes the whole reference area fit: 540 x 1200 pixels give min(0.5, 0.625)
    // = 0.5 and a canvas of 1080 x 2400.
    g_scale = std::min(pixels.x / REFERENCE_RESOLUTION.x, pixels.y / REFERENCE_RESOLUTION.y);
    g_canvasSize = pixels / g_scale;
}

glm::vec2 Canvas::Size() noexcept { return g_canvasSize; }
float Canvas::Scale() noexcept { return g_scale; }

void Canvas::SetSize(glm::vec2 canvasUnits) noexcept
{
    if (canvasUnits.x > 0.f && canvasUnits.y > 0.f) {
        g_canvasSize = canvasUnits;
        g_scale = 1.f;
    }
}

Rect Canvas::RootRect() const noexcept { return {0.f, 0.f, g_canvasSize.x, g_canvasSize.y}; }

UiRect ToScreenRect(const Rect& r) noexcept
{
    // The top edge in y-up is y + height: on a canvas 1920 high, y = 100 and height 50 give 1770.
    return {r.x, g_canvasSize.y - (r.y + r.height), r.width, r.height};
}

Rect WorldRectOf(const GameObject& object)
{
    // The recursion ends at the nearest object that has a Canvas or no parent; its rectangle is
    // the whole canvas, whatever its own RectTransform holds.
    if (object.GetComponent<Canvas>() || !object.Parent())
        return {0.f, 0.f, g_canvasSize.x, g_canvasSize.y};
    return RectOf(object, WorldRectOf(*object.Parent()));
}

UiRect Canvas::ScreenRect(const GameObject& object) const { return ToScreenRect(WorldRectOf(object)); }

Canvas* Canvas::Of(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

std::vector<Canvas*> Canvas::All()
{
    std::vector<Canvas*> out;
    if (!World::HasCurrent())
        return out;
    for (Canvas* c : FindObjectsOfType<Canvas>()) {
        // Searching from the parent leaves c itself out. A nested canvas is skipped because the
        // outer canvas's walk covers its objects.
        const GameObject* parent = c->GetGameObject()->Parent();
        if (c->IsEnabled() && !(parent && parent->GetComponentInParent<Canvas>()))
            out.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep the order they were found in.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::UpdateLayout() const { LayoutPostOrder(*GetGameObject()); }

void Canvas::Paint(UiDrawList& list) const
{
    const GameObject& root = *GetGameObject();
    // The root's own groups are applied here, since PaintTree applies only those of the children.
    PaintTree(list, root, RootRect(), Apply({}, root));
}

std::vector<PaintedGraphic> Canvas::PaintOrder() const
{
    std::vector<PaintedGraphic> out;
    const GameObject& root = *GetGameObject();
    Walk(root, RootRect(), Apply({}, root), ToScreenRect(RootRect()),
         [&out](const GameObject& object, const Rect& rect, GroupState groups, const UiRect& clip) {
             for (const Graphic* g : object.GetComponents<Graphic>())
                 if (g->IsEnabled())
                     out.push_back({g, ToScreenRect(rect), groups.alpha, clip});
         });
    return out;
}

GameObject* Canvas::Raycast(glm::vec2 point) const
{
    const GameObject& root = *GetGameObject();
    const GameObject* top = nullptr;
    Walk(root, RootRect(), Apply({}, root), ToScreenRect(RootRect()),
         [&](const GameObject& object, const Rect& rect, GroupState groups, const UiRect& clip) {
             // This skips one object, not its subtree: a child group with ignoreParentGroups can
             // block raycasts again.
             if (!groups.blocksRaycasts || !clip.Contains(point))
                 return;
             for (const Graphic* g : object.GetComponents<Graphic>()) {
                 if (g->IsEnabled() && g->raycastTarget && ToScreenRect(rect).Contains(point)) {
                     // Later hits overwrite earlier ones, and since the walk follows paint order,
                     // the last one is top-most. The return leaves only this visit, not the walk.
                     top = &object;
                     return;
                 }
             }
         });
    return const_cast<GameObject*>(top);
}

} // namespace engine
