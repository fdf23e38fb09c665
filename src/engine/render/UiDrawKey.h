// Everything a UI draw list's pixels depend on: the drawable's size, the
// canvas and each command with its text and its picture's revision. Two
// equal keys draw the same pixels, so a UI kept in the back buffer from the
// frame before needs no drawing where nothing under it changed. Floats are
// kept as their bits, so the key is exact.
#pragma once

#include "engine/render/CanvasScaler.h"
#include "engine/render/ExactKey.h"
#include "engine/render/UiDrawList.h"

#include <glm/vec2.hpp>


namespace engine {

class UiDrawKey : public ExactKey {
public:
    UiDrawKey() = default;
    UiDrawKey(const UiDrawList& list, const CanvasScale& canvas, glm::ivec2 drawable);
    bool operator==(const UiDrawKey&) const = default;

private:
    using ExactKey::Add;
    void Add(glm::vec2 v) { AddVec(v); }
    void Add(glm::vec4 v) { AddVec(v); }
};

} // namespace engine
