// The user's languages as the system reports them (SDL_GetPreferredLocales:
// LANGUAGE and LANG on Linux, the browser's list on the web, the settings on
// phones). Installed with Application::SetLocaleSource.
#pragma once

#include <string>
#include <vector>

namespace engine::platform {

// "de_DE", "en", ... most preferred first; empty (logged) when the system
// tells none.
[[nodiscard]] std::vector<std::string> PreferredLocalesFromSdl();

} // namespace engine::platform
