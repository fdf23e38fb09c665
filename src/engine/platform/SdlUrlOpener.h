// The browser opener of a windowed run: hands a web address to the system
// (SDL_OpenURL: xdg-open on Linux desktops, the browser intent on phones).
// Installed with Application::SetUrlOpener, which filters the address first.
#pragma once

#include <string_view>

namespace engine::platform {

// False, with a log line, when the system could not start a browser.
bool OpenUrlWithSdl(std::string_view url);

} // namespace engine::platform
