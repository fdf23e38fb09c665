// What a contact callback is told about the other body of a contact.
#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace engine {

class GameObject;

struct Collision {
    GameObject* other = nullptr;     // valid during the callback
    std::string otherTag;
    glm::vec3 point{0.f};            // a contact point in world space
    glm::vec3 normal{0.f};           // from the other body towards this one
    glm::vec3 relativeVelocity{0.f};
};

} // namespace engine
