// A label: UTF-8 text with a font size, colour, alignment and wrapping, and
// the "<color=...>" markup unless richText is off. The renderer lays the glyphs
// out; the UI measures through the font library of the UiSystem (SDL_ttf in a
// window, fixed proportions headless).
#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    float fontSize = 48.f;
    TextAlign alignment = TextAlign::MiddleCenter;
    FontStyle fontStyle = FontStyle::Regular;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.f;
    // Draws smaller (down to minFontSize) when the text would overflow its
    // rect, as long names in narrow columns would.
    bool bestFit = false;
    float minFontSize = 24.f;
    // A copy of the text drawn first in shadowColor, offset right and down by
    // shadowOffset: light labels stay readable on light or busy grounds.
    // No shadow while shadowColor is clear.
    Color shadowColor = Color::Clear();
    glm::vec2 shadowOffset{3.f, 3.f};

    [[nodiscard]] const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // What a reader sees: the text without markup.
    [[nodiscard]] std::string VisibleText() const;

    [[nodiscard]] std::vector<UiTextSpan> Spans() const;
    [[nodiscard]] UiTextStyle Style() const;
    // The size the text takes, wrapped at `maxWidth` (0: one line per "\n").
    [[nodiscard]] glm::vec2 PreferredSize(float maxWidth = 0.f) const;
    // The font size it is drawn at in `rect`: fontSize, or less with bestFit.
    [[nodiscard]] float FittedFontSize(const UiRect& rect) const;

    void Paint(UiDrawList& list, const UiRect& rect, float alpha) const override;

private:
    std::string _text;
};

} // namespace engine
