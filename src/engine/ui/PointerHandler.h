// What a UI component implements to receive pointer events from the
// EventSystem. A component says which events it takes (Handles); the event
// system sends each event to the first object, from the hit one up through
// its parents, that has a component taking it.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

enum class PointerEventKind : unsigned {
    Down = 1u << 0,
    Up = 1u << 1,
    Click = 1u << 2,
    BeginDrag = 1u << 3,
    Drag = 1u << 4,
    EndDrag = 1u << 5,
    Scroll = 1u << 6,
};

[[nodiscard]] constexpr unsigned operator|(PointerEventKind a, PointerEventKind b) noexcept
{
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
[[nodiscard]] constexpr unsigned operator|(unsigned a, PointerEventKind b) noexcept
{
    return a | static_cast<unsigned>(b);
}

// Positions in canvas units, origin top left, y down.
struct PointerEventData {
    glm::vec2 position{0.f};
    glm::vec2 pressPosition{0.f};
    glm::vec2 delta{0.f};        // since the last event
    glm::vec2 scrollDelta{0.f};  // wheel steps, y > 0 away from the user
    GameObject* hit = nullptr;   // the top-most raycast target under the pointer
    bool dragging = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // A mask of PointerEventKind values.
    [[nodiscard]] virtual unsigned Handles() const noexcept = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};

} // namespace engine
