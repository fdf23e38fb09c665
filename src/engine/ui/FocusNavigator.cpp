/*
 * Keeps one focused control and a short history, and checks both against the live UI whenever they
 * are asked for. Focused() is the centre: Move(), Press() and Paint() go through it, so any of
 * them may first replace a control that has gone out of reach. Reach is tested by raycasting at
 * the control's centre, with extra rules for scroll areas. Move() scores the candidates by their
 * rectangles and takes the lowest score; Press() calls the control's pointer handlers directly.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Kept short: only a few dialogs ever stack.
constexpr std::size_t MAX_EARLIER = 8;

glm::vec2 Centre(const UiRect& r) noexcept { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// True for the target itself and for anything under it, so a button counts as hit when its label
// is on top. A null hit gives false.
bool IsInside(const GameObject* hit, const GameObject* target)
{
    for (const GameObject* go = hit; go; go = go->Parent())
        if (go == target)
            return true;
    return false;
}

// The top-most raycast target over every canvas, as the event system finds it.
GameObject* TopAt(glm::vec2 point)
{
    const std::vector<Canvas*> canvases = Canvas::All();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = (*it)->Raycast(point))
            return hit;
    return nullptr;
}

// False without a canvas or with an empty rectangle; `out` is to be used only when this returns
// true.
bool RectOf(const Selectable& control, UiRect& out)
{
    const GameObject* go = control.GetGameObject();
    const Canvas* canvas = go ? Canvas::Of(*go) : nullptr;
    if (!canvas)
        return false;
    out = canvas->ScreenRect(*go);
    return out.width > 0.f && out.height > 0.f;
}

bool RectOf(const GameObject& object, UiRect& out)
{
    const Canvas* canvas = Canvas::Of(object);
    if (!canvas)
        return false;
    out = canvas->ScreenRect(object);
    return out.width > 0.f && out.height > 0.f;
}

// Controls under `object` in paint order (only those marked defaultFocus when `defaults`).
void Collect(GameObject& object, std::vector<Selectable*>& out, bool defaults)
{
    // An inactive or dying object cuts off everything under it. A parent's controls come before
    // its children's, which makes the last entry the top-most.
    if (!object.IsActiveSelf() || object.IsDestroying())
        return;
    for (Selectable* s : object.GetComponents<Selectable>())
        if ((!defaults || s->defaultFocus) && FocusNavigator::IsReachable(*s))
            out.push_back(s);
    for (GameObject* child : object.Children())
        Collect(*child, out, defaults);
}

std::vector<Selectable*> CollectAll(bool defaults)
{
    std::vector<Selectable*> out;
    for (Canvas* canvas : Canvas::All()) {
        // Done before collecting, because reachability is judged from screen rectangles.
        canvas->UpdateLayout();
        Collect(*canvas->GetGameObject(), out, defaults);
    }
    return out;
}

// Reading order: by rows (centres within half a row of each other), then left to right.
bool ReadsBefore(const UiRect& a, const UiRect& b)
{
    // With heights 40 and 60 the limit is 20: centres at y 100 and 115 share a row, so x decides;
    // at 100 and 125 the upper one comes first.
    const glm::vec2 ca = Centre(a), cb = Centre(b);
    const float row = std::min(a.height, b.height) * 0.5f;
    if (std::abs(ca.y - cb.y) > row)
        return ca.y < cb.y;
    return ca.x < cb.x;
}

} // namespace

// The state checks come first and the raycasts last. The scroll area gives a control two more
// chances: by the part still in view, then by the area itself.
bool FocusNavigator::IsReachable(const Selectable& control)
{
    const GameObject* go = control.GetGameObject();
    if (!go || !go->IsActiveInHierarchy() || go->IsDestroying() || !control.IsEnabled() || control.IsDestroying())
        return false;
    if (!control.focusable || !control.IsInteractable())
        return false;
    UiRect rect;
    if (!RectOf(control, rect))
        return false;
    if (IsInside(TopAt(Centre(rect)), go))
        return true;
    // Scrolled out of view: reachable while its scroll area is.
    const ScrollRect* scroll = go->GetComponentInParent<ScrollRect>();
    UiRect view;
    if (!scroll || !scroll->IsEnabled() || !RectOf(*scroll->GetGameObject(), view))
        return false;
    // With a view from y 0 to 300 and a control from 280 to 340, the centre at 310 is outside, but
    // the visible part is tested at 290.
    const UiRect seen = view.Intersect(rect);
    if (seen.width > 0.f && seen.height > 0.f && IsInside(TopAt(Centre(seen)), go))
        return true;
    // Only a control sticking out above or below may rely on its area. One fully within the view's
    // height that failed the tests above is covered by something, so it stays out of reach.
    const bool outside = rect.y < view.y || rect.Bottom() > view.Bottom();
    return outside && IsInside(TopAt(Centre(view)), scroll->GetGameObject());
}

std::vector<Selectable*> FocusNavigator::Candidates() const { return CollectAll(false); }

Selectable* FocusNavigator::PickDefault() const
{
    // Marked controls win over reading order; the last collected is painted on top, so an open
    // dialog's default beats that of the screen below.
    if (const std::vector<Selectable*> marked = CollectAll(true); !marked.empty())
        return marked.back(); // the top-most
    const std::vector<Selectable*> all = Candidates();
    Selectable* first = nullptr;
    UiRect firstRect;
    // One pass that keeps the earliest in reading order; `firstRect` has meaning only once `first`
    // is set.
    for (Selectable* s : all) {
        UiRect r;
        if (RectOf(*s, r) && (!first || ReadsBefore(r, firstRect))) {
            first = s;
            firstRect = r;
        }
    }
    return first;
}

Selectable* FocusNavigator::Focused()
{
    Selectable* current = _focus.Get();
    if (current && IsReachable(*current)) {
        // A screen that builds its controls over a few frames: the marked one
        // takes over from a stand-in until the player moves.
        if (_standIn)
            if (const std::vector<Selectable*> marked = CollectAll(true); !marked.empty()) {
                SetFocus(marked.back());
                return marked.back();
            }
        return current;
    }
    // A stand-in was never the player's choice: it is not gone back to.
    if (current && !_standIn) {
        // Taken out before it is added, so a control is in the history once, at its latest place.
        std::erase_if(_earlier, [current](const Ref<Selectable>& r) { return r.Get() == current; });
        _earlier.emplace_back(current);
        if (_earlier.size() > MAX_EARLIER)
            _earlier.erase(_earlier.begin());
    }
    // From here on nothing is focused, until the history or a default supplies a control.
    _focus.Reset();
    std::erase_if(_earlier, [](const Ref<Selectable>& r) { return !r.Get(); });
    // Latest first. Entries still out of reach are passed over but kept, as they may come back
    // later.
    for (auto it = _earlier.rbegin(); it != _earlier.rend(); ++it) {
        Selectable* back = it->Get();
        if (back && IsReachable(*back)) {
            // Turns the reverse iterator into a forward one on the same element. The erase ends
            // its validity, so the loop is left right after.
            _earlier.erase(std::next(it).base());
            // Set directly, not through SetFocus(), so going back does not scroll the area.
            _focus = back;
            _standIn = false;
                    return back;
        }
    }
    if (Selectable* fallback = PickDefault()) {
        SetFocus(fallback);
        _standIn = !fallback->defaultFocus;
            return fallback;
    }
    return nullptr;
}

// Does not test reach; the next Focused() does, and may replace the control. Null clears the
// focus. The control left behind is not put in the history, which takes only those that went out
// of reach.
void FocusNavigator::SetFocus(Selectable* control)
{
    _focus = control;
    _standIn = false;
    if (control)
        ScrollIntoView(*control);
}

// Scrolls just far enough: a control 40 above the view's top lowers the offset by 40, one 60 below
// its bottom raises it by 60. The top is checked first, so a control sticking out at both ends is
// aligned by its top.
void FocusNavigator::ScrollIntoView(Selectable& control)
{
    ScrollRect* scroll = control.GetGameObject()->GetComponentInParent<ScrollRect>();
    UiRect view, rect;
    if (!scroll || !RectOf(*scroll->GetGameObject(), view) || !RectOf(control, rect))
        return;
    // The offset grows as the content moves up.
    if (rect.y < view.y)
        scroll->SetScrollOffset(scroll->ScrollOffset() - (view.y - rect.y));
    else if (rect.Bottom() > view.Bottom())
        scroll->SetScrollOffset(scroll->ScrollOffset() + (rect.Bottom() - view.Bottom()));
}

// For a control 50 away with no gap the score is 50. With a sideways gap of 10 it is 50 + 20 + 50
// = 120, so one straight ahead at 110 still wins.
float FocusNavigator::Score(const UiRect& from, const UiRect& to, Direction direction) noexcept
{
    const glm::vec2 a = Centre(from), b = Centre(to);
    float along = 0.f, sideGap = 0.f;
    switch (direction) {
    case Direction::Up: along = a.y - b.y; break;
    case Direction::Down: along = b.y - a.y; break;
    case Direction::Left: along = a.x - b.x; break;
    case Direction::Right: along = b.x - a.x; break;
    }
    // The gap is between edges and is 0 when the two overlap sideways: spans of 0 to 100 and 130
    // to 200 leave 30.
    if (direction == Direction::Up || direction == Direction::Down)
        sideGap = std::max({0.f, to.x - from.Right(), from.x - to.Right()});
    else
        sideGap = std::max({0.f, to.y - from.Bottom(), from.y - to.Bottom()});
    // Centres less than a unit apart that way do not lie that way.
    if (along < 1.f)
        return -1.f;
    // One straight that way (overlapping sideways) beats one off to the side
    // at up to twice its distance.
    return along + 2.f * sideGap + (sideGap > 0.f ? along : 0.f);
}

bool FocusNavigator::Move(Direction direction)
{
    // Remembered before the ring is switched on, to tell the first key press from later ones. That
    // press still settles the focus through Focused().
    const bool wasShown = _shown;
    _shown = true;
    Selectable* from = Focused();
    if (!from)
        return false;
    // The first key press only shows where the focus is.
    if (!wasShown)
        return false;
    UiRect fromRect;
    if (!RectOf(*from, fromRect))
        return false;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : Candidates()) {
        UiRect r;
        if (s == from || !RectOf(*s, r))
            continue;
        const float score = Score(fromRect, r, direction);
        // Negative scores lie the wrong way. On a tie the earlier in paint order stays, as the
        // comparison is strict.
        if (score >= 0.f && score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (!best)
        return false;
    // The new focus leaves the history, which is meant for controls that are not focused now.
    std::erase_if(_earlier, [best](const Ref<Selectable>& r) { return r.Get() == best; });
    SetFocus(best);
    return true;
}

bool FocusNavigator::Press()
{
    _shown = true;
    Selectable* s = Focused();
    if (!s)
        return false;
    UiRect rect;
    RectOf(*s, rect);
    PointerEventData data;
    // The event is built here and handed straight to the control, so the event system's press
    // state and its pointer observers are not involved.
    data.position = data.pressPosition = Centre(rect);
    data.hit = s->GetGameObject();
    // As a tap: down, up, click; a handler may close the control's dialog.
    Ref<Selectable> pressed(s);
    s->OnPointerDown(data);
    if (Selectable* alive = pressed.Get())
        alive->OnPointerUp(data);
    if (Selectable* alive = pressed.Get())
        alive->OnPointerClick(data);
    return true;
}

void FocusNavigator::Paint(UiDrawList& list)
{
    if (!_shown)
        return;
    // Painting also checks the focus again, so the ring follows when the control has gone out of
    // reach since the last frame.
    Selectable* s = Focused();
    UiRect r;
    if (!s || !RectOf(*s, r))
        return;
    const float g = ringGap, w = ringWidth, e = 3.f;
    // With a gap of 8 and a width of 9 the ring reaches 17 beyond each side, so a control 100 wide
    // gets a ring 134 wide.
    const UiRect outer{r.x - g - w, r.y - g - w, r.width + 2.f * (g + w), r.height + 2.f * (g + w)};
    const auto frame = [&list](const UiRect& o, float width, const Color& c) {
        const glm::vec4 colour(c.r, c.g, c.b, c.a);
        list.AddRect({o.x, o.y, o.width, width}, colour);
        list.AddRect({o.x, o.Bottom() - width, o.width, width}, colour);
        // The side strips fit between the top and bottom ones, so no corner is painted twice; a
        // translucent colour would show darker there.
        list.AddRect({o.x, o.y + width, width, o.height - 2.f * width}, colour);
        list.AddRect({o.Right() - width, o.y + width, width, o.height - 2.f * width}, colour);
    };
    // Painted first and wider: with a ring of 9 this band is 15, and the ring then covers its
    // middle, leaving 3 of the edge colour on each side.
    frame({outer.x - e, outer.y - e, outer.width + 2.f * e, outer.height + 2.f * e}, w + 2.f * e, ringEdge);
    frame(outer, w, ringColor);
}

void FocusNavigator::Reset()
{
    // With both focus and history gone, the next Focused() starts from PickDefault().
    _focus.Reset();
    _earlier.clear();
    _shown = false;
    _standIn = false;
}

} // namespace engine
