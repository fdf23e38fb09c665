// A behaviour attached to a GameObject, which owns it. The hooks run in this
// order over a component's life:
//   Awake       when added to an object active in the hierarchy (else at its
//               first activation)
//   OnEnable    after Awake, and whenever it or its object becomes enabled/active
//   Start       once, before its first Update
//   FixedUpdate every fixed step; Update, LateUpdate every frame
//   OnDisable   when it or its object stops being enabled/active, and before OnDestroy
//   OnDestroy   at the end of the frame in which it or its object was destroyed
// Frame tasks started here are owned here: they stop when the object is
// deactivated or the component destroyed.
#pragma once

#include "engine/scene/Collision.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject* GetGameObject() const noexcept { return _owner; }
    [[nodiscard]] Transform& GetTransform() const noexcept;
    [[nodiscard]] bool IsEnabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept;

    template <class T> [[nodiscard]] T* GetComponent() const;

    TaskHandle StartCoroutine(Task&& task);
    template <class Self = Component>
    TaskHandle StartCoroutine(Task&)
    {
        static_assert(sizeof(Self) == 0, "a Task runs once: start it as StartCoroutine(IEName()) or std::move(task)");
        return {};
    }
    void StopCoroutine(TaskHandle handle);
    void StopAllCoroutines();

    // The class name used in log lines ("Singleton<AppManager>" style names come from Debug).
    [[nodiscard]] std::string TypeName() const;
    // A small number for the component's class, given when it is attached
    // (0 before): the key of the casts' answers (see ComponentAs).
    [[nodiscard]] uint32_t ClassIndex() const noexcept { return _classIndex; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults note that the class has no such hook, and the frame
    // loop stops calling it (an override never calls these).
    virtual void FixedUpdate() { _noFixedUpdate = true; }
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) { _noCollisionEnter = true; }
    virtual void OnCollisionStay(const Collision&) { _noCollisionStay = true; }
    virtual void OnCollisionExit(const Collision&) { _noCollisionExit = true; }

private:
    friend class GameObject;
    friend class World;
    friend class ComponentHooks;
    friend class Lifecycle;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool _noFixedUpdate = false;
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    bool _noCollisionEnter = false;
    bool _noCollisionStay = false;
    bool _noCollisionExit = false;
    size_t _registryIndex = 0;  // place in the World's update list
    uint32_t _classIndex = 0;
};

// The loop's and physics' access to the protected hooks.
class ComponentHooks {
public:
    static void FixedUpdate(Component& c) { c.FixedUpdate(); }
    static void Update(Component& c) { c.Update(); }
    static void LateUpdate(Component& c) { c.LateUpdate(); }
    static void CollisionEnter(Component& c, const Collision& k) { c.OnCollisionEnter(k); }
    static void CollisionStay(Component& c, const Collision& k) { c.OnCollisionStay(k); }
    static void CollisionExit(Component& c, const Collision& k) { c.OnCollisionExit(k); }
    // False once the class showed it has no such hook (its default ran).
    static bool MayHearCollision(const Component& c, int phase)
    {
        return phase == 0 ? !c._noCollisionEnter : phase == 1 ? !c._noCollisionStay : !c._noCollisionExit;
    }
};

} // namespace engine

#include "engine/scene/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const
{
    return _owner ? _owner->GetComponent<T>() : nullptr;
}
