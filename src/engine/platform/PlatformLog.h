// The platform's own log output (SDL_Log; logcat on Android). Start() hands
// it to the engine's Log, which is its only caller.
#pragma once

#include "engine/core/Log.h"

#include <string_view>

namespace engine::platform {

void WritePlatformLog(LogPriority priority, std::string_view text);

} // namespace engine::platform
