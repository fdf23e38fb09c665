// The application's focus and pause as the platform reports them: the
// window turns SDL's focus-gained/lost window events and the phone's
// background/foreground events into InputEvents, and ApplicationEventBridge
// raises Focus(true/false) and Pause(true/false) from them (SDL sends a gain
// for a new window, so the first gain comes at launch). Headless runs raise
// nothing unless a test or the automation does. Main thread only.
#pragma once

#include "engine/core/Event.h"

namespace engine {

class ApplicationEvents {
public:
    ApplicationEvents() = delete;

    // (hasFocus)
    static Event<bool>& Focus();
    // (isPaused)
    static Event<bool>& Pause();

    // Whether the window reported a focus gain more recently than a loss;
    // a listener that comes later than the launch's gain reads it here.
    [[nodiscard]] static bool HasFocus() noexcept;
    static void SetHasFocus(bool hasFocus) noexcept;
};

} // namespace engine
