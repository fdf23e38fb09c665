// Camera-facing quads and ribbons.
#include "engine/render/DynamicGeometry.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// Turns sprites, ribbons and blob shadows into world-space triangles at the end of the caller's
// vertex list. Each shape is reduced to quads of four corners, which AppendQuad splits along one
// diagonal; there is no index list, so a quad costs six vertices. Nothing is kept between calls,
// and what the list already holds stays in place.
void AppendQuad(std::vector<DynamicVertex>& out, const DynamicVertex (&c)[4])
{
    // c: bottom left, bottom right, top right, top left
    out.insert(out.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
}

// A length of 1e-6 or less, or NaN, gives the fallback, so a zero vector is not divided by its
// length.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback)
{
    float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

} // namespace

size_t AppendSprite(std::vector<DynamicVertex>& out, const SpriteItem& s, const CameraView& camera)
{
    glm::vec3 right, up;
    if (s.billboard && s.uprightBillboard) {
        up = {0, 1, 0};
        // Only the heading of the camera counts here, so the sprite stays vertical when the camera
        // tilts. Looking straight down flattens to zero; the +z fallback then gives right = +x.
        glm::vec3 flat = camera.Forward();
        flat.y = 0.0f;
        right = SafeNormalize(glm::cross(up, SafeNormalize(flat, {0, 0, 1})), {1, 0, 0});
    } else if (s.billboard) {
        right = camera.Right();
        up = camera.Up();
    } else {
        right = s.orientation * glm::vec3(1, 0, 0);
        up = s.orientation * glm::vec3(0, 1, 0);
    }
    float u0 = s.uvRect.x, u1 = s.uvRect.x + s.uvRect.z;
    // Swapping u alone mirrors the image while the corners and their winding stay the same.
    if (s.flipX)
        std::swap(u0, u1);
    const float vTop = s.uvRect.y, vBottom = s.uvRect.y + s.uvRect.w;
    auto corner = [&](float fx, float fy, float u, float v) {
        // The pivot is a fraction of the size: with pivot.x 0.5 and size.x 2 the corners lie at -1
        // and +1 along right.
        glm::vec3 p = s.position + right * ((fx - s.pivot.x) * s.size.x) + up * ((fy - s.pivot.y) * s.size.y);
        return DynamicVertex{p, {u, v}, s.color};
    };
    DynamicVertex c[4] = {corner(0, 0, u0, vBottom), corner(1, 0, u1, vBottom), corner(1, 1, u1, vTop),
                          corner(0, 1, u0, vTop)};
    AppendQuad(out, c);
    return 6;
}

size_t AppendPolyline(std::vector<DynamicVertex>& out, const PolylineItem& line, const CameraView& camera)
{
    const auto& p = line.points;
    const size_t n = p.size();
    if (n < 2)
        return 0;
    float total = 0.0f;
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        total += glm::length(p[i] - p[i - 1]);
        along[i] = total;
    }
    std::vector<DynamicVertex> left(n), rightSide(n);
    for (size_t i = 0; i < n; ++i) {
        // Position along the ribbon by distance, not by index: points at 0, 1 and 4 give t = 0,
        // 0.25 and 1. If all points coincide, the index is used to avoid dividing by zero.
        float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        // Per-point widths, like the colours below, count only when there is exactly one for each
        // point; otherwise the start and end values are blended by t.
        float width = line.widths.size() == n ? line.widths[i] : line.startWidth + (line.endWidth - line.startWidth) * t;
        glm::vec4 color = line.colors.size() == n ? line.colors[i] : line.startColor + (line.endColor - line.startColor) * t;
        // Inner points take the direction between both neighbours, which smooths the bend; the two
        // ends have one neighbour only.
        glm::vec3 tangent = SafeNormalize(p[std::min(i + 1, n - 1)] - p[i == 0 ? 0 : i - 1], camera.Right());
        glm::vec3 toCamera = SafeNormalize(camera.position - p[i], -camera.Forward());
        // A ribbon running straight at the camera has no sideways direction, so the camera's up
        // stands in.
        glm::vec3 side = SafeNormalize(glm::cross(tangent, toCamera), camera.Up()) * (width * 0.5f);
        left[i] = {p[i] + side, {t, 0.0f}, color};
        rightSide[i] = {p[i] - side, {t, 1.0f}, color};
    }
    size_t added = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        DynamicVertex c[4] = {rightSide[i], rightSide[i + 1], left[i + 1], left[i]};
        AppendQuad(out, c);
        added += 6;
    }
    return added;
}

size_t AppendBlobShadow(std::vector<DynamicVertex>& out, const BlobShadowItem& s)
{
    const glm::vec4 color(0.0f, 0.0f, 0.0f, std::clamp(s.opacity, 0.0f, 1.0f));
    // Raised by 0.01 so that the quad does not coincide with ground at the position's height.
    const glm::vec3 c = s.position + glm::vec3(0.0f, 0.01f, 0.0f);
    const float r = s.radius;
    DynamicVertex v[4] = {{c + glm::vec3(-r, 0, -r), {0, 1}, color},
                          {c + glm::vec3(r, 0, -r), {1, 1}, color},
                          {c + glm::vec3(r, 0, r), {1, 0}, color},
                          {c + glm::vec3(-r, 0, r), {0, 0}, color}};
    AppendQuad(out, v);
    return 6;
}

} // namespace engine
