// An RGBA colour of four floats in [0, 1], as materials, images and texts
// take it. A plain value type.
#pragma once

namespace engine {

struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;

    [[nodiscard]] static constexpr Color White() noexcept { return {1.f, 1.f, 1.f, 1.f}; }
    [[nodiscard]] static constexpr Color Black() noexcept { return {0.f, 0.f, 0.f, 1.f}; }
    [[nodiscard]] static constexpr Color Clear() noexcept { return {0.f, 0.f, 0.f, 0.f}; }

    friend constexpr bool operator==(const Color&, const Color&) noexcept = default;
};

} // namespace engine
