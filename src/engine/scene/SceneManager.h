// Scenes are builder functions registered by name. Loading one replaces every
// root object not kept with DontDestroyOnLoad; the switch happens at the end
// of the frame, after the destroy queue is flushed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder builder);
    [[nodiscard]] static bool IsRegistered(std::string_view name);

    // Queues the scene as the only scene, loaded at the end of this frame.
    static void LoadScene(std::string_view name);
    // Loads at once (start-up, tests); never call it from inside a hook.
    static void LoadSceneNow(std::string_view name);

    [[nodiscard]] static const std::string& ActiveSceneName();
    [[nodiscard]] static bool HasPendingLoad();
    // Runs a queued load; called by the frame loop after the destroy flush.
    static void ProcessPendingLoad();
    static void ClearRegistry();
};

} // namespace engine
