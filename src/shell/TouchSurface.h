// The touch surface of a screen that takes gestures: the match (shots and
// catches) and the league schedule (paging rounds by swipes). Like a swipe
// library it watches every press on the screen, also those a button or a
// list takes, but only presses that land on its own screen (not on a dialog,
// the overlay or the input blocker above it). It hands the pointer in window
// pixels to the screen's ShootController (y up, the camera's convention) and
// to a swipe recogniser feeding the screen's ETSwipeLoader (y down). Made by
// AddTo on the screen's root and destroyed with the screen.
#pragma once

#include "engine/input/SwipeRecognizer.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

#include <glm/vec2.hpp>

namespace App {

class TouchSurface : public engine::Component {
public:
    // Puts a surface on `screen` (a UI root): a transparent hit area under
    // everything else of the screen (so the open view counts as the screen),
    // the swipe loader and, when `shoots`, the shot controller and the keys' match input.
    static TouchSurface* AddTo(engine::GameObject* screen, bool shoots);

    [[nodiscard]] engine::SwipeRecognizer& Recognizer() noexcept { return _recognizer; }

    // Canvas units (y down from the top) to window pixels (y down).
    [[nodiscard]] static glm::vec2 ToWindowPixels(glm::vec2 canvasPoint);
    // Window pixels (y down) to the camera's screen points (y up).
    [[nodiscard]] static glm::vec2 ToCameraPoint(glm::vec2 windowPixels);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPointer(engine::EventSystem::PointerPhase phase, const engine::PointerEventData& data);
    [[nodiscard]] bool IsOnThisScreen(const engine::GameObject* hit) const;

    engine::SwipeRecognizer _recognizer;
    engine::EventSystem* _events = nullptr;
    int _observer = 0;
    bool _tracking = false;
};

} // namespace App
