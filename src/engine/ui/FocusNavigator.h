// Keyboard and gamepad focus over the UI: which control the arrows and the
// pad's cross are on, moving it to the nearest control in a direction, and
// pressing it as a tap would. Only controls a pointer could press right now
// take focus: shown, interactable, and the top-most target at their centre
// (so a dialog or the input blocker over a screen takes the screen's buttons
// out of reach); a control in a scroll area counts while the area is in
// reach, and focusing it scrolls it into view. When the focused control goes
// out of reach, focus goes back to the one it was on before that is in reach
// again (the screen's button once a dialog closes), else to the top-most
// control marked defaultFocus, else to the first in reading order until a
// marked one comes (a list filled over a few frames).
// The ring round the focused control is shown from the first move or press
// until a pointer is used. Owned by the UiSystem, which paints the ring over
// every canvas.
#pragma once

#include "engine/core/Color.h"
#include "engine/input/Input.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

class Selectable;

class FocusNavigator {
public:
    Color ringColor{1.f, 0.84f, 0.16f, 1.f};
    Color ringEdge{0.04f, 0.05f, 0.10f, 0.85f}; // a dark line each side, so the ring reads on any colour
    float ringWidth = 9.f;
    float ringGap = 8.f; // canvas units between the control and the ring

    // The focused control, checked again now (see the header comment); null
    // when nothing can be focused.
    [[nodiscard]] Selectable* Focused();
    // Every control that can take focus now, in paint order.
    [[nodiscard]] std::vector<Selectable*> Candidates() const;
    [[nodiscard]] static bool IsReachable(const Selectable& control);

    void SetFocus(Selectable* control);
    // Moves to the nearest control in `direction`; false when there is none
    // (the focus stays). Shows the ring.
    bool Move(Direction direction);
    // Taps the focused control; false when nothing is focused. Shows the ring.
    bool Press();

    [[nodiscard]] bool IsShown() const noexcept { return _shown; }
    void Show() noexcept { _shown = true; }
    void Hide() noexcept { _shown = false; }

    // The ring's rectangle round the focused control (canvas units), if shown.
    void Paint(UiDrawList& list);
    // Forgets the focus and its history, hides the ring (scene changes, tests).
    void Reset();

    // The score of moving from `from` to `to` in `direction` (lower is
    // better): distance along the direction plus twice the sideways gap, and
    // the distance again for one that does not overlap sideways; negative
    // when `to` does not lie that way. Exposed for tests.
    [[nodiscard]] static float Score(const UiRect& from, const UiRect& to, Direction direction) noexcept;

private:
    [[nodiscard]] Selectable* PickDefault() const;
    static void ScrollIntoView(Selectable& control);

    Ref<Selectable> _focus;
    std::vector<Ref<Selectable>> _earlier; // focused before, now out of reach; latest last
    bool _standIn = false; // picked for want of a marked control, which takes over when it comes
    bool _shown = false;
};

} // namespace engine
