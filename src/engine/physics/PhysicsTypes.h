// Plain data shared by the physics world and its users: body and shape
// descriptions, contact reports and ray-cast hits. Nothing here depends on
// the physics library, so game code may include it freely.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// 0 never names a body.
using BodyId = uint32_t;
inline constexpr BodyId kNoBody = 0;

enum class BodyType {
    Static,    // never moves (goal frame, ground)
    Kinematic, // moved by its owner; pushes dynamic bodies (keeper hands)
    Dynamic,   // moved by the simulation (the ball)
};

enum class Axis { X = 0, Y = 1, Z = 2 };

// One collision shape of a body, in the body's frame and already scaled.
struct ShapeDesc {
    enum class Kind { Sphere, Box, Cylinder, Capsule };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0.0f};      // offset from the body origin
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float radius = 0.5f;         // sphere, cylinder, capsule
    glm::vec3 halfExtents{0.5f}; // box
    float height = 2.0f;         // cylinder and capsule, end to end (a capsule's caps included)
    Axis axis = Axis::Y;         // cylinder and capsule

    [[nodiscard]] static ShapeDesc Sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
    [[nodiscard]] static ShapeDesc Box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0.0f));
    [[nodiscard]] static ShapeDesc Cylinder(float radius, float height, Axis axis = Axis::Y, glm::vec3 center = glm::vec3(0.0f));
    [[nodiscard]] static ShapeDesc Capsule(float radius, float height, Axis axis = Axis::Y, glm::vec3 center = glm::vec3(0.0f));
};

struct BodyDesc {
    BodyType type = BodyType::Static;
    std::vector<ShapeDesc> shapes;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::string tag;
    float mass = 1.0f;           // dynamic bodies only
    float restitution = 0.0f;
    float friction = 0.5f;
    float rollingFriction = 0.0f; // lets a rolling ball come to rest
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool useGravity = true;
    bool isTrigger = false;      // reports contacts but never pushes anything
    bool raycastTarget = true;   // false: ray casts pass through it
    // Swept collision for fast bodies, so that a shot does not tunnel
    // through a thin post between two steps. Dynamic bodies only.
    bool continuous = true;
    uint64_t userData = 0;       // the owner's own handle, returned in reports
};

enum class ContactPhase { Begin, Stay, End };

// One touching pair after a step. `a` < `b` by id; the normal points from b
// towards a; point and normal are those of the deepest contact point (zero
// for End, when the bodies no longer touch).
struct ContactReport {
    ContactPhase phase = ContactPhase::Begin;
    BodyId a = kNoBody;
    BodyId b = kNoBody;
    bool trigger = false;        // either body is a trigger
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f}; // velocity of a minus velocity of b, before the step that made the contact
};

struct RaycastHit {
    BodyId body = kNoBody;
    std::string tag;
    uint64_t userData = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace engine
