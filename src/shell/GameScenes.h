// The game's two scenes as registered builders: "Preload", the boot scene
// whose object "AppManager" carries the application manager, and "Stadium",
// which holds the screen flow with the screens' templates, the overlay, the
// managers and the stadium. Registered once by RunGame (and by tests).
#pragma once

namespace App {

class GameScenes {
public:
    GameScenes() = delete;

    static constexpr const char* PRELOAD = "Preload";
    static constexpr const char* STADIUM = "Stadium";

    static void Register();
    // The builders, for tests that load a scene directly.
    static void BuildPreload();
    static void BuildStadium();
    // The backend clock follows the connectivity check only on the home screen.
    [[nodiscard]] static bool IsHomeScreenShown();
};

} // namespace App
