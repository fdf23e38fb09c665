/*
 * Keeps object-tree factories in one map by name and runs them on request. Instantiating by name
 * only looks the factory up; the other overload makes the call.
 */
#include "engine/scene/Prefabs.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <map>

namespace engine {
namespace {

// Made on first use, so registering during static initialisation works too. `std::less<>` lets a
// string_view be looked up without building a string.
std::map<std::string, PrefabFactory, std::less<>>& Registry()
{
    static std::map<std::string, PrefabFactory, std::less<>> registry;
    return registry;
}

} // namespace

// A name registered twice keeps the later factory.
void Prefabs::Register(std::string name, PrefabFactory factory) { Registry()[std::move(name)] = std::move(factory); }
bool Prefabs::IsRegistered(std::string_view name) { return Registry().find(name) != Registry().end(); }
void Prefabs::ClearRegistry() { Registry().clear(); }

GameObject* Instantiate(std::string_view prefabName, GameObject* parent)
{
    auto it = Registry().find(prefabName);
    if (it == Registry().end()) {
        Log::Write(LogPriority::Error, "[Prefabs] [Instantiate] no template named '" + std::string(prefabName) + "'");
        return nullptr;
    }
    return Instantiate(it->second, parent);
}

GameObject* Instantiate(const PrefabFactory& factory, GameObject* parent)
{
    return factory ? factory(parent) : nullptr;
}

} // namespace engine
