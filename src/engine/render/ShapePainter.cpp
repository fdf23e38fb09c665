// Scanline filling at pixel centres.
#include "engine/render/ShapePainter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Paints shapes by deciding for each pixel centre whether it lies inside. Rectangles, stars and
// bands only work out their corners and pass them to FillPolygon, which fills row by row between
// edge crossings, while discs test each pixel's distance directly. Loops are clamped to the
// target, so a shape may hang over its edges.
void ShapePainter::FillRect(glm::vec2 a, glm::vec2 b, Rgba8 color)
{
    FillPolygon({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}, color);
}

void ShapePainter::FillPolygon(const std::vector<glm::vec2>& pts, Rgba8 color)
{
    if (pts.size() < 3)
        return;
    float top = pts[0].y, bottom = pts[0].y;
    for (const auto& p : pts) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(_target.Height() - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // An edge counts its upper end but not its lower one, so a corner shared by two edges
            // is not counted twice. Horizontal edges never pass, which also keeps the division
            // below from being by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as enter and leave, which gives the even-odd rule.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Pixels whose centre lies inside the span.
            int from = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
            // A span from 1.5 to 4.5 gives from = 1 and to = 3. The centre at 4.5 is left out, so
            // shapes that share an edge do not both paint it.
            int to = std::min(_target.Width() - 1, static_cast<int>(std::ceil(xs[i + 1] - 0.5f)) - 1);
            for (int x = from; x <= to; ++x)
                _target.Set(x, y, color);
        }
    }
}

void ShapePainter::FillDisc(glm::vec2 c, float r, Rgba8 color)
{
    const int y0 = std::max(0, static_cast<int>(std::floor(c.y - r)));
    const int y1 = std::min(_target.Height() - 1, static_cast<int>(std::ceil(c.y + r)));
    const int x0 = std::max(0, static_cast<int>(std::floor(c.x - r)));
    const int x1 = std::min(_target.Width() - 1, static_cast<int>(std::ceil(c.x + r)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - c;
            if (glm::dot(d, d) <= r * r)
                _target.Set(x, y, color);
        }
}

void ShapePainter::FillStar(glm::vec2 c, float outer, int points, Rgba8 color, float innerRatio)
{
    points = std::max(points, 3);
    std::vector<glm::vec2> pts;
    const float step = glm::pi<float>() / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : outer * innerRatio;
        // With y down, minus a quarter turn points up. Five tips make ten corners 36 degrees
        // apart, outer and inner in turn.
        float angle = -glm::half_pi<float>() + step * static_cast<float>(i);
        pts.push_back(c + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    FillPolygon(pts, color);
}

void ShapePainter::FillBand(glm::vec2 a, glm::vec2 b, float width, Rgba8 color)
{
    glm::vec2 d = b - a;
    float len = glm::length(d);
    if (len <= 0.0f)
        return;
    // The direction turned by 90 degrees, scaled to half the width. A zero length has no
    // direction, hence the return above.
    glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
    FillPolygon({a + n, b + n, b - n, a - n}, color);
}

} // namespace engine
