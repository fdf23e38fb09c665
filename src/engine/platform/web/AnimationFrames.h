// The browser's frame loop: the page draws only when the browser asks for an
// animation frame, so the engine's loop becomes a callback run on each one.
#pragma once

#include <functional>

namespace engine::platform {

// Runs `frame` on every animation frame until it returns false; then tells
// the page the game ended. Never returns: the browser calls back from an
// empty stack, so whatever `frame` uses must live on the heap. Installed as
// the engine's frame loop at start-up.
[[noreturn]] void RunOnAnimationFrames(std::function<bool()> frame);

} // namespace engine::platform
