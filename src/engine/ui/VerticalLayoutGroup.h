// Stacks the active children of its object from the top down, each as wide as
// the object (less the padding) and as high as its LayoutElement asks (or its
// own height), with `spacing` between them. With fitContentHeight the object's
// own height follows its content, so a scroll area's content grows with its
// list. The canvas applies it before every paint and raycast.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

struct Padding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

class VerticalLayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.f;
    bool fitContentHeight = false;

    void ApplyLayout() const;
    // The height of the laid-out children with padding and spacing.
    [[nodiscard]] float ContentHeight() const;
};

} // namespace engine
