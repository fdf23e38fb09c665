// Shelf packing: fill a row left to right, open a new row below when full.
#include "engine/render/ShelfPacker.h"

#include <algorithm>

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : _width(width)
    , _height(height)
    , _padding(padding)
{
}

std::optional<glm::ivec2> ShelfPacker::Insert(int w, int h)
{
    const int pw = w + _padding, ph = h + _padding;
    if (w <= 0 || h <= 0 || pw > _width || ph > _height)
        return std::nullopt;
    if (_cursorX + pw > _width) {
        _shelfY += _shelfHeight;
        _cursorX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + ph > _height)
        return std::nullopt;
    glm::ivec2 at(_cursorX, _shelfY);
    _cursorX += pw;
    _shelfHeight = std::max(_shelfHeight, ph);
    return at;
}

void ShelfPacker::Reset()
{
    _shelfY = _shelfHeight = _cursorX = 0;
}

} // namespace engine
