// Keys as the game reads them: "was this key pressed in this frame". The
// platform layer (a window's key events) and the automation press keys
// during the frame's input phase or between frames; the press is seen by
// every reader during the next frame, and only then.
#pragma once

#include <cstdint>

namespace engine {

enum class Key { Back, Count };

class Input {
public:
    Input() = delete;

    // A press seen by GetKeyDown during the coming frame.
    static void PressKey(Key key) noexcept;
    [[nodiscard]] static bool GetKeyDown(Key key) noexcept;
    // Forgets every press (tests, restarts).
    static void Reset() noexcept;
};

} // namespace engine
