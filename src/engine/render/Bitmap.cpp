// RGBA8 pixel block.
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

uint8_t ToByte(float v) noexcept
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Rgba8 ToRgba8(const glm::vec4& color) noexcept
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

glm::vec4 ToColor(Rgba8 p) noexcept
{
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

// Negative sizes become zero, and the buffer is sized from the clamped members, which the class
// declares first so they are set before it.
Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : _width(std::max(width, 0))
    , _height(std::max(height, 0))
    , _pixels(static_cast<size_t>(_width) * _height * 4)
{
    Fill(fill);
}

Rgba8 Bitmap::At(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {};
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Rgba8 pixel) noexcept
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

void Bitmap::Fill(Rgba8 pixel) noexcept
{
    for (size_t i = 0; i + 3 < _pixels.size(); i += 4) {
        _pixels[i] = pixel.r;
        _pixels[i + 1] = pixel.g;
        _pixels[i + 2] = pixel.b;
        _pixels[i + 3] = pixel.a;
    }
}

void Bitmap::FlipVertically()
{
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with an odd height the middle row stays put.
    for (int y = 0; y < _height / 2; ++y) {
        uint8_t* a = &_pixels[y * row];
        uint8_t* b = &_pixels[(_height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

Bitmap Bitmap::Downsampled(int factor) const
{
    if (factor <= 1)
        return *this;
    // Rows and columns left over by the division are dropped: 5 pixels at factor 2 give 2.
    Bitmap out(_width / factor, _height / factor);
    const int n = factor * factor;
    for (int y = 0; y < out._height; ++y) {
        for (int x = 0; x < out._width; ++x) {
            // Average premultiplied so transparent edges do not darken colours.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx) {
                    Rgba8 p = At(x * factor + sx, y * factor + sy);
                    float pa = p.a / 255.0f;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                }
            Rgba8 o{};
            // A block with no alpha stays transparent black, which also avoids dividing by zero.
            if (a > 0) {
                // One opaque pixel of red 200 among three clear ones gives red 200 and alpha 64.
                o.r = static_cast<uint8_t>(std::lround(r / a));
                o.g = static_cast<uint8_t>(std::lround(g / a));
                o.b = static_cast<uint8_t>(std::lround(b / a));
                o.a = static_cast<uint8_t>(std::lround(a / n * 255.0f));
            }
            out.Set(x, y, o);
        }
    }
    return out;
}

void Bitmap::Tint(const glm::vec4& color) noexcept
{
    const Rgba8 c = ToRgba8(color);
    const uint8_t factor[4] = {c.r, c.g, c.b, c.a};
    // Adding 127 rounds to nearest: 3 times 128 is 384, which gives 2 and not 1.
    for (size_t i = 0; i < _pixels.size(); ++i)
        _pixels[i] = static_cast<uint8_t>((_pixels[i] * factor[i % 4] + 127) / 255);
}

void Bitmap::Composite(const Bitmap& top) noexcept
{
    const int w = std::min(_width, top._width), h = std::min(_height, top._height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba8 t = top.At(x, y);
            // Skipping clear pixels also keeps the sum a above zero for the division in mix.
            if (t.a == 0)
                continue;
            const Rgba8 d = At(x, y);
            // Straight (not premultiplied) alpha: "over", then back to straight.
            const float ta = t.a / 255.0f, da = d.a / 255.0f * (1.0f - ta);
            const float a = ta + da;
            auto mix = [&](uint8_t tc, uint8_t dc) {
                return static_cast<uint8_t>(std::lround((tc * ta + dc * da) / a));
            };
            Set(x, y, {mix(t.r, d.r), mix(t.g, d.g), mix(t.b, d.b), static_cast<uint8_t>(std::lround(a * 255.0f))});
        }
}

} // namespace engine
