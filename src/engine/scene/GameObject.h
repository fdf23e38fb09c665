// A scene object: a name, a tag, an active flag, a transform, children and
// components. A parent owns its children; an object owns its components; root
// objects are owned by the World. Destroy() takes effect at the end of the
// frame, so an object destroyed during a frame can still be used until then.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
void DontDestroyOnLoad(GameObject* object);

class GameObject final : public Object {
public:
    // Creates an object under `parent` (or as a root of the world).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // The same with a RectTransform, for UI objects.
    static GameObject* CreateUI(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
    [[nodiscard]] int Layer() const noexcept { return _layer; }
    void SetLayer(int layer) noexcept { _layer = layer; }

    [[nodiscard]] bool IsActiveSelf() const noexcept { return _activeSelf; }
    [[nodiscard]] bool IsActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() const noexcept { return *_transform; }
    [[nodiscard]] RectTransform* GetRectTransform() const noexcept;

    [[nodiscard]] GameObject* Parent() const noexcept { return _parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    [[nodiscard]] size_t ChildCount() const noexcept { return _children.size(); }
    [[nodiscard]] GameObject* Child(size_t index) const noexcept;
    [[nodiscard]] std::vector<GameObject*> Children() const;
    [[nodiscard]] size_t SiblingIndex() const noexcept;
    // An index past the end moves the object to the last place.
    void SetSiblingIndex(size_t index);
    // A descendant by a "/"-separated path of names, active or not.
    [[nodiscard]] GameObject* FindChild(std::string_view path) const;
    // The names from the root down to this object, joined by "/".
    [[nodiscard]] std::string Path() const;
    [[nodiscard]] GameObject* Root() noexcept;

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T> [[nodiscard]] T* GetComponent() const;
    template <class T> [[nodiscard]] std::vector<T*> GetComponents() const;
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return _components; }

    // The first active object with this name / tag in the loaded scenes.
    [[nodiscard]] static GameObject* Find(std::string_view name);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string name, bool ui);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    template <class F> void VisitDepthFirst(F&& f, bool includeInactive) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _keepOnLoad = false;
    std::unique_ptr<Transform> _transform;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// Queues destruction for the end of the frame; calling it twice is harmless.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// The class index of a component's class (`typeid(c)`), numbered from 1.
uint32_t ComponentClassIndex(const std::type_info& type);

// dynamic_cast<T*>(c) with its answer kept for each class: whether a class
// converts to T depends on the class alone, and the searches ask it of every
// component in the scene (a failed dynamic_cast walks the class tree by name).
// The answers for T by class index: 0 not asked yet, 1 no, 2 yes.
template <class T>
std::vector<uint8_t>& ComponentCastAnswers()
{
    thread_local std::vector<uint8_t> answers;
    return answers;
}

template <class T, class C>
T* ComponentAs(C* c)
{
    const uint32_t index = c->ClassIndex();
    if (index == 0)
        return dynamic_cast<T*>(c);
    std::vector<uint8_t>& answers = ComponentCastAnswers<T>();
    if (index >= answers.size())
        answers.resize(index + 1, 0);
    uint8_t& answer = answers[index];
    if (answer == 0)
        answer = dynamic_cast<T*>(c) ? 2 : 1;
    return answer == 2 ? dynamic_cast<T*>(c) : nullptr;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : _components)
        if (auto* t = ComponentAs<T>(c.get()))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = ComponentAs<T>(c.get()))
            out.push_back(t);
    return out;
}

template <class F>
void GameObject::VisitDepthFirst(F&& f, bool includeInactive) const
{
    if (!includeInactive && !_activeInHierarchy)
        return;
    if (!f(*this))
        return;
    for (const auto& child : _children)
        child->VisitDepthFirst(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    T* found = nullptr;
    VisitDepthFirst([&](const GameObject& go) {
        if (!found)
            found = go.GetComponent<T>();
        return !found;
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    VisitDepthFirst([&](const GameObject& go) {
        for (T* t : go.GetComponents<T>())
            out.push_back(t);
        return true;
    }, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const GameObject* go = this; go; go = go->_parent)
        if (T* t = go->GetComponent<T>())
            return t;
    return nullptr;
}

} // namespace engine
