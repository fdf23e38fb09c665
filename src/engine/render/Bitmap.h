// A block of RGBA8 pixels in memory, row 0 at the top. Textures are made
// from it, the screenshot reads into it and the procedural art paints on it.
// Owned by value; copying copies the pixels.
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// 0..1 floats to bytes, clamped.
[[nodiscard]] Rgba8 ToRgba8(const glm::vec4& color) noexcept;
[[nodiscard]] glm::vec4 ToColor(Rgba8 pixel) noexcept;

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {});

    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }
    [[nodiscard]] bool Empty() const noexcept { return _width == 0 || _height == 0; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    [[nodiscard]] Rgba8 At(int x, int y) const noexcept;
    void Set(int x, int y, Rgba8 pixel) noexcept;
    void Fill(Rgba8 pixel) noexcept;

    [[nodiscard]] const uint8_t* Data() const noexcept { return _pixels.data(); }
    [[nodiscard]] uint8_t* Data() noexcept { return _pixels.data(); }
    [[nodiscard]] size_t ByteSize() const noexcept { return _pixels.size(); }

    void FlipVertically();
    // Box-filtered reduction by a whole factor (supersampled drawing).
    [[nodiscard]] Bitmap Downsampled(int factor) const;
    // Every channel multiplied by the colour's, as a tinted draw would show it.
    void Tint(const glm::vec4& color) noexcept;
    // `top` laid over this one with its alpha, as blending it on would; the
    // top left corners meet and what does not overlap stays as it was.
    void Composite(const Bitmap& top) noexcept;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

} // namespace engine
