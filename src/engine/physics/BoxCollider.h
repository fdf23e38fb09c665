// A box collider: size is the full edge lengths in the object's frame.
// Owned by its GameObject; see Collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    [[nodiscard]] const glm::vec3& Size() const noexcept { return _size; }
    void SetSize(const glm::vec3& size);

    [[nodiscard]] ShapeDesc Shape(const glm::vec3& scale) const override;

private:
    glm::vec3 _size{1.0f};
};

} // namespace engine
