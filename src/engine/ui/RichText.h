// The "<color=...>" markup of UI texts: splits a text into coloured spans
// ("<color=#FF8000>12</color> pts", "<color=red>..."). Tags it does not know,
// and unbalanced ones, stay in the text as written.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RichText {
public:
    [[nodiscard]] static std::vector<UiTextSpan> Parse(std::string_view text, Color baseColor);
    // The text without its colour tags.
    [[nodiscard]] static std::string Strip(std::string_view text);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
    [[nodiscard]] static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine
