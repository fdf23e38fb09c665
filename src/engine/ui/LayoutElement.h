// Sizes a child of a layout group: its preferred height, or nothing at all
// (ignoreLayout) for decorations placed by hand inside a list.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    float minHeight = -1.f;       // < 0: unset
    float preferredHeight = -1.f; // < 0: the child's own height
    bool ignoreLayout = false;
};

} // namespace engine
