/*
 * Switches between scenes that are registered as builder functions. LoadScene only records a name;
 * ProcessPendingLoad later takes it and passes it to LoadSceneNow, which unloads the current world
 * and runs the builder. All of them share one static state.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <map>
#include <optional>

namespace engine {
namespace {

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::optional<std::string> pending;
    std::string active;
};

SceneState& State()
{
    static SceneState state;
    return state;
}

} // namespace

void SceneManager::Register(std::string name, Builder builder)
{
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name)
{
    return State().builders.find(name) != State().builders.end();
}

void SceneManager::LoadScene(std::string_view name)
{
    // An unknown name leaves a load queued earlier in place.
    if (!IsRegistered(name)) {
        Log::Write(LogPriority::Error, "[SceneManager] [LoadScene] no scene named '" + std::string(name) + "'");
        return;
    }
    State().pending = std::string(name);
}

void SceneManager::LoadSceneNow(std::string_view name)
{
    auto it = State().builders.find(name);
    if (it == State().builders.end()) {
        Log::Write(LogPriority::Error, "[SceneManager] [LoadScene] no scene named '" + std::string(name) + "'");
        return;
    }
    // Cleared before the unload, so a load queued by an OnDestroy hook or by the builder stays for
    // the next ProcessPendingLoad.
    State().pending.reset();
    World::Current().UnloadScene();
    // Set after the unload: OnDestroy hooks still read the old name, the builder the new one.
    State().active = it->first;
    auto builder = it->second; // the builder may register scenes
    builder();
}

const std::string& SceneManager::ActiveSceneName() { return State().active; }
bool SceneManager::HasPendingLoad() { return State().pending.has_value(); }

void SceneManager::ProcessPendingLoad()
{
    // A scene's builder may queue another load; take one per frame.
    if (auto name = std::exchange(State().pending, std::nullopt))
        LoadSceneNow(*name);
}

void SceneManager::ClearRegistry()
{
    // Drops the queued load and the active name as well.
    State() = SceneState{};
}

} // namespace engine
