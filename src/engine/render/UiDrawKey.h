// Everything a UI draw list's pixels depend on: the drawable's size, the
// canvas and each command with its text and its picture's revision. Two
// equal keys draw the same pixels, so a UI kept in the back buffer from the
// frame before needs no drawing where nothing under it changed. Floats are
// kept as their bits, so the key is exact.
#pragma once

#include "engine/render/CanvasScaler.h"
#include "engine/render/UiDrawList.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class UiDrawKey {
public:
    UiDrawKey() = default;
    UiDrawKey(const UiDrawList& list, const CanvasScale& canvas, glm::ivec2 drawable);
    [[nodiscard]] bool Empty() const noexcept { return _words.empty(); }
    bool operator==(const UiDrawKey&) const = default;

private:
    void Add(uint32_t word) { _words.push_back(word); }
    void Add(float value);
    void Add(uint64_t value);
    void Add(glm::vec2 v) { Add(v.x), Add(v.y); }
    void Add(glm::vec4 v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }

    std::vector<uint32_t> _words;
};

} // namespace engine
