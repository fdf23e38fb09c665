// Glyph metrics and glyph images for text, at a pixel size and style. The
// SDL_ttf implementation lives in the platform layer; ApproxFontLibrary
// stands in when no font file can be opened (headless runs, broken installs)
// so layout still gives sensible sizes.
#pragma once

#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct GlyphMetrics {
    float advance = 0.0f; // pixels the pen moves
    bool present = false; // the font has this glyph
};

// A glyph's coverage (0..255 per pixel, row 0 at the top) and where it sits:
// its left edge is `left` pixels right of the pen, its top edge `top` pixels
// above the baseline.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
};

class FontLibrary {
public:
    virtual ~FontLibrary() = default;
    [[nodiscard]] virtual GlyphMetrics Glyph(char32_t codepoint, int pixelSize, FontStyle style) = 0;
    [[nodiscard]] virtual float Ascent(int pixelSize, FontStyle style) = 0;
    [[nodiscard]] virtual float LineHeight(int pixelSize, FontStyle style) = 0;
    [[nodiscard]] virtual std::optional<GlyphImage> Rasterize(char32_t codepoint, int pixelSize, FontStyle style) = 0;
    // True when glyph images come from a real font.
    [[nodiscard]] virtual bool HasRealFont() const = 0;
};

// Fixed proportions of a sans-serif face; draws nothing.
class ApproxFontLibrary final : public FontLibrary {
public:
    GlyphMetrics Glyph(char32_t codepoint, int pixelSize, FontStyle style) override;
    float Ascent(int pixelSize, FontStyle style) override;
    float LineHeight(int pixelSize, FontStyle style) override;
    std::optional<GlyphImage> Rasterize(char32_t, int, FontStyle) override { return std::nullopt; }
    bool HasRealFont() const override { return false; }
};

} // namespace engine
