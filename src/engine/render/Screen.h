// The size of the game's screen in pixels (the window, or the headless
// stand-in's configured size), as game code asks for it. The display keeps
// it current; it reads 540 x 960 before any display starts.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Screen {
public:
    [[nodiscard]] static int Width() noexcept { return _size.x; }
    [[nodiscard]] static int Height() noexcept { return _size.y; }
    [[nodiscard]] static glm::ivec2 Size() noexcept { return _size; }
    [[nodiscard]] static float Aspect() noexcept
    {
        return _size.y > 0 ? static_cast<float>(_size.x) / static_cast<float>(_size.y) : 1.0f;
    }
    // Set by the display (and by tests that need a given shape).
    static void SetSize(glm::ivec2 size) noexcept
    {
        if (size.x > 0 && size.y > 0)
            _size = size;
    }

private:
    static inline glm::ivec2 _size{540, 960};
};

} // namespace engine
