// Packs rectangles into a fixed-size sheet row by row (the glyph atlas).
// Simple and fast for many small, similar-height items; when the sheet is
// full the owner resets it and starts again.
#pragma once

#include <glm/vec2.hpp>

#include <optional>

namespace engine {

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding = 1);

    // Top-left corner of a free w x h area, or empty when the sheet is full.
    [[nodiscard]] std::optional<glm::ivec2> Insert(int w, int h);
    void Reset();

    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }

private:
    int _width, _height, _padding;
    int _shelfY = 0;      // top of the current shelf
    int _shelfHeight = 0; // tallest item on it
    int _cursorX = 0;
};

} // namespace engine
