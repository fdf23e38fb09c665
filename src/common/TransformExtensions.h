// Operations on scene-object hierarchies used by the stadium and the match:
// list the children, destroy the children, pick a random point in an
// object's rectangle.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Transform;
}

namespace App::Legacy {

class TransformExtensions {
public:
    TransformExtensions() = delete;

    // The children in index order, as a new list.
    [[nodiscard]] static std::vector<engine::Transform*> GetChildren(const engine::Transform& transform);
    // Destroys every current child at the end of the frame; children added
    // later in the same frame are not affected.
    static void DestroyChildren(const engine::Transform& transform);
    // A uniform point of the x-y rectangle the object's local scale spans
    // around its world position, at the object's depth (rotation and the
    // parents' scale are not taken into account).
    [[nodiscard]] static glm::vec3 GetRandomPoint(const engine::Transform& transform);
};

} // namespace App::Legacy
