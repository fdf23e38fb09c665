// The shared materials placed in the stadium scene: the two looks of the goal
// net, switched by the match (see-through while the user aims) and restored
// after it. Reached through ResourcePool::Ins().
#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine {
struct Material;
}

namespace App::Legacy {

class ResourcePool : public engine::Component {
public:
    // The pool of the loaded scene: cached on first use, searched again once
    // the cached one is gone; null when the scene has none.
    [[nodiscard]] static ResourcePool* Ins();

    std::shared_ptr<engine::Material> TransparentGoalPostMat;
    std::shared_ptr<engine::Material> DefaultGoalPostMat;
};

} // namespace App::Legacy
