// Everything loaded: the root objects, the registry of components the loop
// updates, the destroy queue and the frame-task scheduler. One World runs at
// a time (World::Current()); tests make a fresh one per case through the
// headless harness. Structural changes during a frame are safe: the loop
// walks snapshots, and deletions are flushed last in the frame.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tasks/TaskScheduler.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Engine;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World& Current();
    [[nodiscard]] static bool HasCurrent() noexcept;

    [[nodiscard]] TaskScheduler& Tasks() noexcept { return _tasks; }

    // The frame loop that runs this world, or null (a world made without
    // one). Systems that live in the world hook into the loop through it.
    [[nodiscard]] Engine* GetEngine() const noexcept { return _engine; }
    void SetEngine(Engine* engine) noexcept { _engine = engine; }
    [[nodiscard]] std::vector<GameObject*> Roots() const;

    // The hook passes of the frame loop.
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();

    // Deletes what was destroyed this frame (children first, OnDisable then
    // OnDestroy), repeating while hooks destroy more.
    void FlushDestroyed();
    // Destroys every root object not kept across scene loads, now.
    void UnloadScene();
    // Destroys everything, kept objects too (end of run, tests).
    void Clear();

    template <class T> [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    // Moves on whenever a search of the scenes could find more than before: a
    // component added, an object made active in its hierarchy (in any world).
    // A search that found nothing finds nothing again while it stands still.
    [[nodiscard]] static uint64_t FindableGeneration() noexcept { return s_findable; }
    // `component` was added or its object made active.
    static void NoteFindable(const Component& component);
    // Whether a search for T that found nothing at `generation` could find
    // something now: only a component of a class that may be a T counts (a
    // match adds hundreds of components, none of them the manager a HUD asks for).
    template <class T> [[nodiscard]] static bool MayFindSince(uint64_t generation);
    template <class T> [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    [[nodiscard]] size_t ObjectCount() const noexcept;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);

    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    void Register(Component* component);
    void QueueDestroy(Object* object);
    void DeleteObject(GameObject* object);
    void DeleteComponent(Component* component);

    // The components one pass may call, in creation order: the enabled ones
    // but those known to lack the hook (or, for Start, already started).
    // Rebuilt before a pass once components came or went, dropped out or were
    // enabled. Components made during a pass wait for the next one; one
    // enabled during a pass is still called in it when it comes later in the
    // order (as it would be had it been listed all along): the rest of the
    // list is made again after the hook that enabled it.
    struct PassList {
        std::vector<Component*> items;
        bool dirty = true;
    };
    template <class Keep, class F> void ForEachInPass(PassList& list, Keep&& keep, F&& f);
    void MarkPassListsDirty() noexcept;
    // From Lifecycle::Enable: a component that may still have a hook to call.
    void NoteEnabled(const Component& component) noexcept;

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _components; // creation order; null once deleted
    PassList _startPass, _fixedUpdatePass, _updatePass, _lateUpdatePass;
    static inline uint64_t s_findable = 0;
    // A class not answered "no" in `answers` that became findable after `generation`.
    static bool AnyClassFindableSince(uint64_t generation, const std::vector<uint8_t>& answers);
    bool _inPass = false;
    bool _enabledDuringPass = false;
    std::vector<std::weak_ptr<const char>> _destroyLives;
    std::vector<Object*> _destroyQueue;
    TaskScheduler _tasks;
    World* _previous = nullptr;
    Engine* _engine = nullptr;
};

// Calls the awake/enable/disable hooks; the glue between GameObject and Component.
class Lifecycle {
public:
    static void Awake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Destroyed(Component& c);
};

template <class T>
T* FindObjectOfType(bool includeInactive = false)
{
    return World::Current().FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const
{
    // Walks past a match that is being destroyed: a live one may follow in
    // the same root. T may be any interface a component implements, not only
    // a component type.
    T* found = nullptr;
    for (const auto& root : _roots) {
        root->VisitDepthFirst([&](const GameObject& go) {
            // A destroyed object takes its whole subtree with it.
            if (found || go.IsDestroying())
                return false;
            for (const auto& c : go._components) {
                if (auto* t = ComponentAs<T>(c.get()); t && !dynamic_cast<const Object*>(t)->IsDestroying()) {
                    found = t;
                    return false;
                }
            }
            return true;
        }, includeInactive);
        if (found)
            return found;
    }
    return nullptr;
}

template <class T>
bool World::MayFindSince(uint64_t generation)
{
    return generation != s_findable && AnyClassFindableSince(generation, ComponentCastAnswers<T>());
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (const auto& root : _roots)
        for (T* t : root->GetComponentsInChildren<T>(includeInactive))
            if (!static_cast<const Object*>(t)->IsDestroying())
                out.push_back(t);
    return out;
}

} // namespace engine
