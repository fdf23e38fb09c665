// What each of the last few frames left in the back buffer it was drawn
// into, and which of them the back buffer holds now, from the window's count
// of presents and the buffer's age (Window::BackBufferAge). Pure logic: the
// GL renderer keeps one to put back only what changed.
#pragma once

#include "engine/render/StaticLayer.h"
#include "engine/render/UiDrawKey.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct DrawnFrame {
    int64_t presentsBefore = -1; // presents made before it was drawn
    bool overLayer = false;      // the kept layer everywhere but under `movingDraws` and `ui`
    int64_t layerRedraws = -1;   // which drawing of the layer it was over
    glm::ivec2 size{0};
    std::vector<MovingDraw> movingDraws; // what it drew over the layer, and where
    std::vector<PixelRect> ui;     // where its UI went
    UiDrawKey uiKey;               // what that UI was (empty: unknown)
    bool uiChanged = true;         // not the UI of the frame before it
};

class BackBufferHistory {
public:
    // At the end of each drawn frame.
    void Add(DrawnFrame frame);
    // The frame in the back buffer after `presents` presents, when its age
    // is `age`; null when that is unknown (age 0, a present of a buffer
    // nothing was drawn into, a frame too old to be kept here).
    [[nodiscard]] const DrawnFrame* Held(int64_t presents, int age) const;
    void Clear() { _frames.clear(); }

private:
    std::vector<DrawnFrame> _frames; // oldest first
};

} // namespace engine
