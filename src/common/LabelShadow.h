// The one drop shadow of the game's labels on coloured rows and over the
// stadium: white and orange names stay readable on light blue, green or red
// grounds and on the bright pitch. Used by the schedule rows and the match bar.
#pragma once

#include "engine/ui/Text.h"

namespace App {

inline constexpr engine::Color LABEL_SHADOW{0.02f, 0.04f, 0.10f, 0.65f};

// Gives `text` the shadow, scaled to its font size (3 units at 44).
inline void CastLabelShadow(engine::Text& text)
{
    text.shadowColor = LABEL_SHADOW;
    const float offset = text.fontSize * 0.07f;
    text.shadowOffset = {offset, offset};
}

} // namespace App
