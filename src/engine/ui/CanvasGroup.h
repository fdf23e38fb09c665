// A group alpha over a UI object and everything under it, with switches for
// whether the group takes input. Plain data: the UI renderer multiplies the
// alphas down the hierarchy and the event system reads the switches; tweens
// fade it.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When set, the groups above this one do not change it.
    bool ignoreParentGroups = false;
};

} // namespace engine
