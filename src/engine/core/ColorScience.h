// How colours look to people: WCAG 2.x relative luminance and contrast ratio,
// laying a translucent colour over another the way the UI blends, a
// deuteranopia simulation (Machado, Oliveira & Fernandes 2009, severity 1.0)
// and CIELAB distances (CIE76 and CIEDE2000, D65 white). Colours are sRGB
// values in [0, 1]; plain functions, no state.
#pragma once

#include "engine/core/Color.h"

namespace engine {

struct LabColor {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// One sRGB channel to linear light and back.
[[nodiscard]] double SrgbToLinear(double c) noexcept;
[[nodiscard]] double LinearToSrgb(double c) noexcept;

// WCAG 2.x relative luminance of an opaque colour (alpha ignored), 0 to 1.
[[nodiscard]] double RelativeLuminance(const Color& c) noexcept;
// WCAG 2.x contrast ratio of two opaque colours, 1 to 21; order does not matter.
[[nodiscard]] double ContrastRatio(const Color& a, const Color& b) noexcept;

// `top` at its alpha laid over `bottom`, blended on the sRGB values as the
// renderer blends; the result's alpha is the two alphas combined.
[[nodiscard]] Color Over(const Color& top, const Color& bottom) noexcept;

// `color` mixed step by step towards white on a dark ground (towards black on
// a light one) until it stands out from `ground` by `least`; the hue stays.
// As close as it gets when `least` cannot be reached. Opaque.
[[nodiscard]] Color ReadableOn(const Color& color, const Color& ground, double least) noexcept;

// The colour as a person without working green cones sees it (alpha kept).
[[nodiscard]] Color SimulateDeuteranopia(const Color& c) noexcept;

[[nodiscard]] LabColor ToLab(const Color& c) noexcept;
[[nodiscard]] double DeltaE76(const LabColor& x, const LabColor& y) noexcept;
[[nodiscard]] double DeltaE2000(const LabColor& x, const LabColor& y) noexcept;

} // namespace engine
