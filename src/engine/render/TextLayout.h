// Places the glyphs of text spans in a box: line breaks at "\n", word wrap
// at spaces when the style asks (a word wider than the box is broken between
// letters), horizontal and vertical alignment. Works in pixels at one pixel
// size; the renderer lays out at screen size, the UI measures at canvas size.
#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/UiDrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;   // baseline position relative to the box's top left
    glm::vec4 color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f}; // of the laid-out text (widest line, all lines)
    int lineCount = 0;
};

// boxSize.x <= 0 means unbounded width (no wrapping).
[[nodiscard]] TextLayoutResult LayoutText(FontLibrary& fonts, const std::vector<UiTextSpan>& spans,
                                          const UiTextStyle& style, glm::vec2 boxSize, int pixelSize);

// The size text would take in canvas units, wrapped at maxWidth (0: no limit).
[[nodiscard]] glm::vec2 MeasureText(FontLibrary& fonts, const std::vector<UiTextSpan>& spans,
                                    const UiTextStyle& style, float maxWidth = 0.0f);

} // namespace engine
