// Flat vector shapes painted into a Bitmap: rectangles, polygons, discs and
// stars, for procedural art (flags, crowd frames, markers). Coverage is
// sampled at pixel centres; paint at a multiple of the final size and
// downsample for smooth edges. Coordinates are pixels, y down.
#pragma once

#include "engine/render/Bitmap.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class ShapePainter {
public:
    explicit ShapePainter(Bitmap& target) : _target(target) {}

    void FillRect(glm::vec2 topLeft, glm::vec2 bottomRight, Rgba8 color);
    // Any simple or self-crossing polygon (even-odd rule).
    void FillPolygon(const std::vector<glm::vec2>& points, Rgba8 color);
    void FillDisc(glm::vec2 centre, float radius, Rgba8 color);
    // A star with `points` tips, one pointing straight up.
    void FillStar(glm::vec2 centre, float outerRadius, int points, Rgba8 color, float innerRatio = 0.382f);
    // A straight band of `width` pixels from a to b.
    void FillBand(glm::vec2 a, glm::vec2 b, float width, Rgba8 color);

private:
    Bitmap& _target;
};

} // namespace engine
