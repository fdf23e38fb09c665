// Base of everything a Ref can point at (scene objects and components). Each
// object carries a life token; weak handles read empty once it is deleted,
// which happens at the end of the frame in which it was destroyed.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class GameObject;
class Component;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] uint64_t InstanceId() const noexcept { return _instanceId; }
    // Destroy() was called; the object is still there until the end of the frame.
    [[nodiscard]] bool IsDestroying() const noexcept { return _destroying; }
    [[nodiscard]] std::weak_ptr<const char> LifeToken() const noexcept { return _life; }

protected:
    void MarkDestroying() noexcept { _destroying = true; }

private:
    friend class World;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    std::shared_ptr<const char> _life;
    uint64_t _instanceId;
    bool _destroying = false;
};

} // namespace engine
