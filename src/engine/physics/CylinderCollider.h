// A cylinder collider (posts and crossbar); height runs along the chosen axis.
// Owned by its GameObject; see Collider and AxialCollider.
#pragma once

#include "engine/physics/AxialCollider.h"

namespace engine {

class CylinderCollider final : public AxialCollider {
public:
    CylinderCollider() noexcept : AxialCollider(ShapeDesc::Kind::Cylinder) {}
};

} // namespace engine
