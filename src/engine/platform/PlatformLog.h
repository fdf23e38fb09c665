// The platform's own log output (SDL_Log; logcat on Android). Only the engine's
// Log calls this.
#pragma once

#include "engine/core/Log.h"

#include <string_view>

namespace engine::platform {

void WritePlatformLog(LogPriority priority, std::string_view text);

} // namespace engine::platform
