// How well every shown label reads: for each Text of the active canvases,
// the colour of what lies behind its glyphs (the images painted before it,
// laid over each other by their alphas, over a backdrop for whatever the UI
// does not cover, such as the 3D view) and the WCAG 2.x contrast ratio of
// the text against it. The ground is sampled at points spread over the
// laid-out text and the worst point counts. Pictures (images with a sprite)
// are not grounds: their pixels are not known here. What is painted over a
// text (a dialog's dimmer, a window) does not count: a covered label is
// judged as if uncovered, the stricter way. A check for tests and tools; it
// reads the UI and changes nothing.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"

#include <string>
#include <vector>

namespace engine {

class Text;

struct TextContrast {
    const Text* text = nullptr;
    std::string path;    // of the text's object
    std::string visible; // the text without markup
    UiRect box;          // where its glyphs lie, canvas units, y down
    Color color;         // the least readable span, laid over the ground
    Color ground;        // what lies behind at the worst point
    double ratio = 21.0;
};

// Every shown, non-empty, visible text of the active root canvases, in paint
// order, judged over `backdrop`.
[[nodiscard]] std::vector<TextContrast> AuditTextContrast(const Color& backdrop);

} // namespace engine
