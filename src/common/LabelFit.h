// Labels that hold a name or a short phrase stay on their one line in every
// language: a long one ("Bosnien und Herzegowina", "SPIEL ABGEBROCHEN") is
// drawn smaller rather than broken onto a second line or run past its box.
#pragma once

#include "engine/ui/Text.h"

namespace App {

// The smallest a name may shrink to and still read on a phone held upright.
inline constexpr float NAME_MIN_FONT_SIZE = 20.f;

inline void KeepOnOneLine(engine::Text& text, float minFontSize = NAME_MIN_FONT_SIZE)
{
    text.wrap = false;
    text.bestFit = true;
    text.minFontSize = minFontSize;
}

} // namespace App
