// Template objects: named factories that build an object tree under a parent
// and return its root, setting the references their components need.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

using PrefabFactory = std::function<GameObject*(GameObject* parent)>;

class Prefabs {
public:
    static void Register(std::string name, PrefabFactory factory);
    [[nodiscard]] static bool IsRegistered(std::string_view name);
    static void ClearRegistry();

private:
    friend GameObject* Instantiate(std::string_view, GameObject*);
};

// Builds the named template under `parent`; logs and returns null when unknown.
GameObject* Instantiate(std::string_view prefabName, GameObject* parent = nullptr);
GameObject* Instantiate(const PrefabFactory& factory, GameObject* parent = nullptr);

} // namespace engine
