// A capsule collider; height runs end to end, caps included, along the chosen axis.
// Owned by its GameObject; see Collider and AxialCollider.
#pragma once

#include "engine/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider final : public AxialCollider {
public:
    CapsuleCollider() noexcept : AxialCollider(ShapeDesc::Kind::Capsule) {}
};

} // namespace engine
