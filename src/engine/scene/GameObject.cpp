// Scene objects: creation, hierarchy, activation.
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Objects form a tree in which ownership moves between the World's root list and a parent's child
// list, and the kind of transform is fixed here for life. Create hands a new object to the World
// first and SetParent then moves it, so there is one path for changing owners. SetActive,
// SetParent and Attach all lead to the Awake and Enable hooks, guided by a cached flag that
// combines an object's own active state with its ancestors'. The searches at the end walk the tree
// from the World's roots.
GameObject::GameObject(std::string name, bool ui) : _name(std::move(name))
{
    if (ui)
        _transform = std::make_unique<RectTransform>(*this);
    else
        _transform = std::make_unique<Transform>(*this);
}

GameObject::~GameObject()
{
    // Children go first, then our components, so nothing outlives what it hangs on.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), false));
    GameObject* raw = object.get();
    World::Current().AdoptRoot(std::move(object));
    // The world position is not kept: the new object's local values are taken relative to the
    // parent as they stand.
    if (parent)
        raw->SetParent(parent, false);
    return raw;
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), true));
    GameObject* raw = object.get();
    World::Current().AdoptRoot(std::move(object));
    if (parent)
        raw->SetParent(parent, false);
    return raw;
}

RectTransform* GameObject::GetRectTransform() const noexcept
{
    // Null for an object made by Create, which has a plain Transform.
    return dynamic_cast<RectTransform*>(_transform.get());
}

uint32_t ComponentClassIndex(const std::type_info& type)
{
    static std::mutex lock;
    static std::unordered_map<std::type_index, uint32_t> indices;
    const std::lock_guard<std::mutex> guard(lock);
    // The size is taken before the insertion, so the first class gets 1 and 0 stays free to mean
    // "not attached". A known class keeps its number, which the cached cast answers rely on.
    return indices.try_emplace(type, uint32_t(indices.size() + 1)).first->second;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    // Owner and class index must be set before registration and the hooks, since Awake may already
    // call GetTransform or GetComponent.
    raw->_owner = this;
    raw->_classIndex = ComponentClassIndex(typeid(*raw));
    _components.push_back(std::move(component));
    World::Current().Register(raw);
    if (_activeInHierarchy && !IsDestroying()) {
        Lifecycle::Awake(*raw);
        Lifecycle::Enable(*raw);
    }
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive)
{
    const bool now = parentActive && _activeSelf;
    // Children depend on this object only through this flag, so an unchanged value ends the walk.
    // Switching on a child under an inactive parent stops here and runs no hooks.
    if (now == _activeInHierarchy)
        return;
    // Set before the hooks run, so that they see the new state.
    _activeInHierarchy = now;

    // Hooks may add components or children: walk snapshots.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (auto& c : _components) {
        components.push_back(c.get());
        if (now)
            World::NoteFindable(*c);
    }
    std::vector<GameObject*> children = Children();

    if (now) {
        for (Component* c : components) {
            Lifecycle::Awake(*c);
            Lifecycle::Enable(*c);
        }
    } else {
        // Disable comes before the tasks are stopped, so tasks started earlier still exist while
        // OnDisable runs.
        for (Component* c : components) {
            Lifecycle::Disable(*c);
            World::Current().Tasks().StopAllOwnedBy(c);
        }
    }
    // A hook may have moved a child elsewhere, where SetParent already refreshed it. The flag is
    // read again for each child because a hook may also have switched this object back.
    for (GameObject* child : children)
        if (child->_parent == this)
            child->RefreshActiveInHierarchy(_activeInHierarchy);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    // Walking up from the new parent also catches an object being made its own parent. A cycle
    // would own itself and make every upward walk endless.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Write(LogPriority::Error, "[GameObject] [SetParent] '" + _name + "' cannot become a child of its own descendant");
            return;
        }
    }
    // Read while the old parent is still linked, because these values are worked out through it.
    const glm::vec3 worldPos = _transform->Position();
    const glm::quat worldRot = _transform->Rotation();
    const glm::vec3 worldScale = _transform->LossyScale();

    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        // The local pointer keeps the object alive between leaving one list and joining the other.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = World::Current().ReleaseRoot(this);
    }
    _parent = parent;
    _transform->_parent = parent ? parent->_transform.get() : nullptr;
    // Stamped before the world values are set again: a set of the same world
    // value under another parent must work out a new local one.
    _transform->MarkChanged();
    if (parent)
        parent->_children.push_back(std::move(self));
    else
        World::Current().AdoptRoot(std::move(self));

    if (worldPositionStays) {
        _transform->SetPosition(worldPos);
        _transform->SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->_transform->LossyScale() : glm::vec3(1.f);
        // A zero axis is divided by 1 instead. Otherwise a world scale of 6 under a parent scale
        // of 2 gives a local scale of 3.
        for (int i = 0; i < 3; ++i)
            parentScale[i] = parentScale[i] == 0.f ? 1.f : parentScale[i];
        _transform->SetLocalScale(worldScale / parentScale);
    }
    _transform->MarkChanged();
    // Runs last, so hooks find the new parent, list and transform in place.
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

GameObject* GameObject::Child(size_t index) const noexcept
{
    return index < _children.size() ? _children[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const
{
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (const auto& c : _children)
        out.push_back(c.get());
    return out;
}

size_t GameObject::SiblingIndex() const noexcept
{
    if (!_parent)
        return 0;
    const auto& s = _parent->_children;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this)
            return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index)
{
    if (!_parent)
        return;
    auto& s = _parent->_children;
    const size_t from = SiblingIndex();
    auto self = std::move(s[from]);
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 9 is cut to 2 and gives B, C, A.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::FindChild(std::string_view path) const
{
    const GameObject* current = this;
    // An empty path returns this object. Each step takes the first child with the name and never
    // goes back to try a namesake, so "a/b" fails if only the second "a" has a "b".
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->_children)
            if (c->_name == name) {
                next = c.get();
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const
{
    std::string path = _name;
    for (const GameObject* p = _parent; p; p = p->_parent)
        path = p->_name + "/" + path;
    return path;
}

GameObject* GameObject::Root() noexcept
{
    GameObject* r = this;
    while (r->_parent)
        r = r->_parent;
    return r;
}

GameObject* GameObject::Find(std::string_view name)
{
    for (GameObject* root : World::Current().Roots()) {
        GameObject* found = nullptr;
        root->VisitDepthFirst([&](const GameObject& go) {
            // Returning false skips the children of one object but not its siblings, so the check
            // on found keeps a later match from replacing the first.
            if (!found && go._name == name && !go.IsDestroying())
                found = const_cast<GameObject*>(&go);
            return !found;
        }, false);
        if (found)
            return found;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    for (GameObject* root : World::Current().Roots())
        root->VisitDepthFirst([&](const GameObject& go) {
            if (go._tag == tag && !go.IsDestroying())
                out.push_back(const_cast<GameObject*>(&go));
            // Returning true keeps the walk going below a match, so tagged objects nested in each
            // other are all collected, parents first.
            return true;
        }, false);
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    // Collects every match before taking the first, so it costs a walk over all active objects.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
