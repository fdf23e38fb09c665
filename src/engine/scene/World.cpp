// Root objects, the update passes and the end-of-frame destruction.
#include "engine/scene/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// The current world. Each World remembers the one it replaced in `_previous`, so a nested world
// can hand back to the outer one.
World* g_world = nullptr;

// Out of the passes' way: a hook that throws is rare, and the line's text
// kept in each pass made the call of every hook a call of its own.
[[gnu::cold, gnu::noinline]] void LogHookThrew(const Component& c, const char* hook, const char* what)
{
    // A null `what` stands for an exception that is not a std::exception.
    Log::Write(LogPriority::Error, "[" + c.TypeName() + "] [" + hook + "] " +
                                       (what ? std::string("threw: ") + what : std::string("threw an unknown exception")));
}

// Keeps an exception from one hook from ending the pass or the deletion that called it: it is
// logged and the caller goes on.
template <class F>
inline void CallHook(Component& c, const char* hook, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        LogHookThrew(c, hook, e.what());
    } catch (...) {
        LogHookThrew(c, hook, nullptr);
    }
}

} // namespace

void Lifecycle::Awake(Component& c)
{
    if (c._awoken)
        return;
    // Set before the call, so a hook that throws or comes back here is not run a second time.
    c._awoken = true;
    CallHook(c, "Awake", [&] { c.Awake(); });
}

void Lifecycle::Enable(Component& c)
{
    // OnEnable needs the component's own flag, a finished or running Awake, and an owner active in
    // the hierarchy. `_enableCalled` pairs it with OnDisable: neither runs twice in a row.
    if (c._enableCalled || !c._enabled || !c._awoken || !c._owner || !c._owner->IsActiveInHierarchy())
        return;
    c._enableCalled = true;
    // Told before the hook runs, so a pass in progress picks the component up even if OnEnable
    // throws.
    if (World::HasCurrent())
        World::Current().NoteEnabled(c);
    CallHook(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c)
{
    if (!c._enableCalled)
        return;
    c._enableCalled = false;
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

// The order is fixed: OnDisable, stop the tasks, OnDestroy, stop again. A component that never
// awoke gets no OnDestroy.
void Lifecycle::Destroyed(Component& c)
{
    Disable(c);
    World::Current().Tasks().StopAllOwnedBy(&c);
    if (c._awoken)
        CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    World::Current().Tasks().StopAllOwnedBy(&c); // OnDestroy may have started one
}

World::World() : _previous(g_world)
{
    g_world = this;
    TaskScheduler::SetCurrent(&_tasks);
}

World::~World()
{
    // Destroy and Lifecycle::Destroyed work on World::Current(), so the contents are cleared this
    // way only while this world is the current one.
    if (g_world == this)
        Clear();
    if (g_world == this) {
        g_world = _previous;
        TaskScheduler::SetCurrent(_previous ? &_previous->_tasks : nullptr);
    }
}

World& World::Current()
{
    VANTARO_ASSERT(g_world, "no world: make the Engine (or a World) before touching the scene");
    if (!g_world) {
        // Release only: a default world, so a caller that came too early
        // still works (and is never freed).
        static World* fallback = new World();
        g_world = fallback;
        TaskScheduler::SetCurrent(&fallback->_tasks);
    }
    return *g_world;
}

bool World::HasCurrent() noexcept { return g_world != nullptr; }

// Returns a copy of the pointers, so roots may be added or released while a caller walks the
// result.
std::vector<GameObject*> World::Roots() const
{
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots)
        out.push_back(r.get());
    return out;
}

size_t World::ObjectCount() const noexcept
{
    size_t n = 0;
    for (const auto& r : _roots)
        r->VisitDepthFirst([&](const GameObject&) {
            ++n;
            return true;
        }, true);
    return n;
}

void World::AdoptRoot(std::unique_ptr<GameObject> root)
{
    _roots.push_back(std::move(root));
}

// Hands ownership to the caller, or returns null if `root` is not in the list. DeleteObject drops
// the result to delete the tree.
std::unique_ptr<GameObject> World::ReleaseRoot(GameObject* root)
{
    auto it = std::find_if(_roots.begin(), _roots.end(), [root](const auto& r) { return r.get() == root; });
    if (it == _roots.end())
        return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

// Calls `f` on each enabled component that `keep` accepts, in registration order. The list is
// cached between passes and rebuilt only when marked dirty, so components without a hook cost
// nothing in an ordinary frame.
template <class Keep, class F>
void World::ForEachInPass(PassList& list, Keep&& keep, F&& f)
{
    // Null entries are holes left by deletions that FlushDestroyed has not yet compacted.
    const auto listed = [&keep](const Component* c) { return c && c->_enableCalled && !c->IsDestroying() && keep(*c); };
    if (list.dirty) {
        list.items.clear();
        for (Component* c : _components)
            if (listed(c))
                list.items.push_back(c);
        list.dirty = false;
    }
    // Deletions wait for FlushDestroyed, which marks the lists, so every entry is alive.
    const size_t registered = _components.size();
    // Saved and restored because a hook may itself run a pass.
    const bool nested = _inPass;
    _inPass = true;
    _enabledDuringPass = false;
    // Walks by index and reads the size each time, because the refill below can grow and
    // reallocate the list.
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        // Checked again, since an earlier hook in this pass may have disabled or destroyed this
        // one.
        if (c->_enableCalled && !c->IsDestroying())
            f(*c);
        if (_enabledDuringPass) {
            // The rest of the order again, with what the hook enabled (but
            // nothing made during this pass).
            _enabledDuringPass = false;
            // After the third entry (i = 2) the list is cut to three and refilled from the slot
            // after this component. One enabled earlier in the order therefore waits for the next
            // pass, and none already called is called again. Slots from `registered` on belong to
            // components made during the pass and are left out.
            list.items.resize(i + 1);
            for (size_t r = c->_registryIndex + 1; r < registered; ++r)
                if (listed(_components[r]))
                    list.items.push_back(_components[r]);
        }
    }
    _inPass = nested;
    // A pass run from a hook: the outer pass makes its rest again, to be safe.
    _enabledDuringPass = nested;
}

void World::MarkPassListsDirty() noexcept
{
    _startPass.dirty = _fixedUpdatePass.dirty = _updatePass.dirty = _lateUpdatePass.dirty = true;
}

void World::NoteEnabled(const Component& c) noexcept
{
    // A started component with no update hooks belongs in none of the four lists, so enabling it
    // leaves them valid.
    if (c._started && c._noFixedUpdate && c._noUpdate && c._noLateUpdate)
        return;
    MarkPassListsDirty();
    _enabledDuringPass = _enabledDuringPass || _inPass;
}

void World::RunFixedUpdate()
{
    PassList& list = _fixedUpdatePass;
    ForEachInPass(list, [](const Component& c) { return !c._noFixedUpdate; }, [&list](Component& c) {
        // FixedUpdate waits for Start, so a component first enabled before a fixed step misses
        // that step.
        if (c._started && !c._noFixedUpdate) {
            CallHook(c, "FixedUpdate", [&] { c.FixedUpdate(); });
            // The flag was false before the call, so true here means it was set during it; the
            // rebuilt list then leaves the component out.
            list.dirty = list.dirty || c._noFixedUpdate;
        }
    });
}

// Runs every due Start before the first Update, so an Update can rely on what those Start hooks
// set up. A component made inside a Start hook is not started in this pass, and the check of
// `_started` keeps it out of the Update pass too.
void World::RunStartAndUpdate()
{
    PassList& starts = _startPass;
    ForEachInPass(starts, [](const Component& c) { return !c._started; }, [&starts](Component& c) {
        if (!c._started) {
            // Marked first, so a Start that throws is not tried again. The list is dirty because a
            // started component no longer belongs in it.
            c._started = true;
            starts.dirty = true;
            CallHook(c, "Start", [&] { c.Start(); });
        }
    });
    PassList& list = _updatePass;
    ForEachInPass(list, [](const Component& c) { return !c._noUpdate; }, [&list](Component& c) {
        if (c._started && !c._noUpdate) {
            CallHook(c, "Update", [&] { c.Update(); });
            list.dirty = list.dirty || c._noUpdate;
        }
    });
}

void World::RunLateUpdate()
{
    PassList& list = _lateUpdatePass;
    ForEachInPass(list, [](const Component& c) { return !c._noLateUpdate; }, [&list](Component& c) {
        if (c._started && !c._noLateUpdate) {
            CallHook(c, "LateUpdate", [&] { c.LateUpdate(); });
            list.dirty = list.dirty || c._noLateUpdate;
        }
    });
}

void World::Register(Component* component)
{
    // The slot number lets DeleteComponent clear the entry without a search and tells a pass where
    // to resume, so it must always match the position in `_components`.
    component->_registryIndex = _components.size();
    _components.push_back(component);
    NoteFindable(*component);
    MarkPassListsDirty();
}

namespace {

// The classes by the generation at which one of their components last
// became findable, newest first (a list over class indices), so a question
// about what changed since a generation reads only the classes that did.
struct FindableClasses {
    // Generation by class index; 0 means the class is not in the list yet.
    std::vector<uint64_t> at;
    std::vector<uint32_t> newer, older; // neighbours; 0: none (indices start at 1)
    uint32_t newest = 0;

    void Note(uint32_t index, uint64_t generation)
    {
        if (index >= at.size()) {
            at.resize(index + 1, 0);
            newer.resize(index + 1, 0);
            older.resize(index + 1, 0);
        }
        // Moves the class to the front, which keeps the list sorted because generations only grow.
        // With 3, 5, 7 from newest to oldest, noting 7 unlinks it behind 5 and gives 7, 3, 5. A
        // class already in front only needs its new generation.
        if (newest != index) {
            if (at[index] != 0) { // unlink
                if (newer[index]) older[newer[index]] = older[index];
                if (older[index]) newer[older[index]] = newer[index];
            }
            older[index] = newest;
            newer[index] = 0;
            if (newest) newer[newest] = index;
            newest = index;
        }
        at[index] = generation;
    }
};

FindableClasses& Findable()
{
    static FindableClasses classes;
    return classes;
}

} // namespace

void World::NoteFindable(const Component& component)
{
    // Counts up even for a component with class index 0, which has no place in the list.
    ++s_findable;
    if (component.ClassIndex() != 0)
        Findable().Note(component.ClassIndex(), s_findable);
}

bool World::AnyClassFindableSince(uint64_t generation, const std::vector<uint8_t>& answers)
{
    const FindableClasses& classes = Findable();
    // Generations fall along the list, so the walk ends at the first class not newer than
    // `generation`. A class beyond the end of `answers` counts like one whose answer is not 1.
    for (uint32_t i = classes.newest; i != 0 && classes.at[i] > generation; i = classes.older[i])
        if (i >= answers.size() || answers[i] != 1)
            return true;
    return false;
}

void World::QueueDestroy(Object* object)
{
    _destroyQueue.push_back(object);
    // Pushed together with the pointer, so both vectors share indices. The flush checks the token
    // first and never touches a pointer whose object is gone.
    _destroyLives.push_back(object->LifeToken());
}

void Destroy(GameObject* object)
{
    if (!object || object->IsDestroying())
        return;
    // The whole subtree reads as destroying from now on.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->MarkDestroying();
        for (auto& c : go->Components())
            c->MarkDestroying();
        for (GameObject* child : go->Children())
            stack.push_back(child);
    }
    // Only the top is queued, as its children are deleted with it. A child destroyed earlier has
    // its own entry, which the flush skips if the parent went first.
    World::Current().QueueDestroy(object);
}

void Destroy(Component* component)
{
    if (!component || component->IsDestroying())
        return;
    component->MarkDestroying();
    World::Current().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object)
{
    // The flag goes on the root because UnloadScene looks at roots only; the whole tree around
    // `object` is kept.
    if (object)
        object->Root()->_keepOnLoad = true;
}

void World::DeleteComponent(Component* c)
{
    // Hooks run while the component is still registered and owned; erasing it from the owner's
    // list below deletes it.
    Lifecycle::Destroyed(*c);
    // Cleared, not erased, so the slot numbers of the other components stay right until
    // FlushDestroyed compacts the list.
    _components[c->_registryIndex] = nullptr;
    GameObject* owner = c->_owner;
    auto& list = owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end())
        list.erase(it);
}

void World::DeleteObject(GameObject* object)
{
    // Hooks first, children before parents, while the whole tree still exists.
    std::vector<GameObject*> order;
    // Lists every parent before its children. For A holding B holding C the order is A, B, C, and
    // the reversed walk runs the hooks of C, B, A.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        order.push_back(go);
        for (GameObject* child : go->Children())
            stack.push_back(child);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // A copy, because a hook may add components to this object and so reallocate the list
        // being walked.
        std::vector<Component*> components;
        for (auto& c : (*it)->_components)
            components.push_back(c.get());
        for (Component* c : components)
            Lifecycle::Destroyed(*c);
    }
    // Runs after all hooks, so components they added to these objects are cleared as well and no
    // slot is left pointing at deleted memory.
    for (GameObject* go : order) {
        for (auto& c : go->_components)
            _components[c->_registryIndex] = nullptr;
    }
    // Then unlink and delete the tree.
    if (GameObject* parent = object->_parent) {
        auto& siblings = parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [object](const auto& c) { return c.get() == object; });
        if (it != siblings.end()) {
            // Taken out of the list before it is deleted: `owned` frees the tree at the end of the
            // block, when `siblings` is already consistent.
            auto owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        auto owned = ReleaseRoot(object);
    }
}

void World::FlushDestroyed()
{
    // Deletions leave holes in the update list; without any it is already compact.
    const bool anyDeleted = !_destroyQueue.empty();
    // OnDestroy hooks may destroy more objects, so this repeats until nothing is queued.
    while (!_destroyQueue.empty()) {
        // Moved out so that hooks append to fresh vectors and not to the ones being walked.
        auto queue = std::move(_destroyQueue);
        auto lives = std::move(_destroyLives);
        _destroyQueue.clear();
        _destroyLives.clear();
        for (size_t i = 0; i < queue.size(); ++i) {
            if (lives[i].expired())
                continue; // went with its parent already
            if (auto* go = dynamic_cast<GameObject*>(queue[i]))
                DeleteObject(go);
            else if (auto* c = dynamic_cast<Component*>(queue[i]))
                DeleteComponent(c);
        }
    }
    if (!anyDeleted)
        return;
    // Compact the update list and renumber.
    size_t out = 0;
    // Closes the gaps and keeps the order: A, null, C becomes A, C, with C renumbered from 2 to 1.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (Component* c = _components[i]) {
            c->_registryIndex = out;
            _components[out++] = c;
        }
    }
    // The pass lists hold raw pointers, so they must be rebuilt once a component has been deleted.
    if (out != _components.size())
        MarkPassListsDirty();
    _components.resize(out);
}

void World::UnloadScene()
{
    for (GameObject* root : Roots())
        if (!root->_keepOnLoad)
            Destroy(root);
    // Deletes at once, along with whatever was queued before. Passes count on their entries
    // staying alive, so this must not run from inside one.
    FlushDestroyed();
}

void World::Clear()
{
    // Roots kept with DontDestroyOnLoad go too, unlike in UnloadScene.
    for (GameObject* root : Roots())
        Destroy(root);
    FlushDestroyed();
    _tasks.StopAll();
    _tasks.RunFramePhase(); // lets the scheduler delete the stopped frames
}

} // namespace engine
