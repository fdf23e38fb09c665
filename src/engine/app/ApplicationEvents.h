// The application's focus and pause as the platform reports them: the window
// layer raises Focus(true/false) on SDL's focus-gained/lost window events
// (SDL sends a gain for a new window, so the first gain comes at launch) and
// Pause(true/false) when the app goes to / returns from the background (on a
// phone). Headless runs raise nothing unless a test or the automation does.
// Main thread only.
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
};

} // namespace engine
