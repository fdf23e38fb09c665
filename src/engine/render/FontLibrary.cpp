// The stand-in font's proportions (close to DejaVu Sans).
#include "engine/render/FontLibrary.h"

namespace engine {

// Estimates text metrics as fixed fractions of the pixel size, without reading a font: a bold
// letter at 20 pixels advances 0.6 * 1.1 * 20 = 13.2.
GlyphMetrics ApproxFontLibrary::Glyph(char32_t codepoint, int pixelSize, FontStyle style)
{
    float width = codepoint == U' ' ? 0.32f : 0.6f;
    if (style == FontStyle::Bold)
        width *= 1.1f;
    // A newline is reported as absent but still carries an advance.
    return {width * static_cast<float>(pixelSize), codepoint != U'\n'};
}

float ApproxFontLibrary::Ascent(int pixelSize, FontStyle)
{
    return 0.93f * static_cast<float>(pixelSize);
}

float ApproxFontLibrary::LineHeight(int pixelSize, FontStyle)
{
    return 1.17f * static_cast<float>(pixelSize);
}

} // namespace engine
