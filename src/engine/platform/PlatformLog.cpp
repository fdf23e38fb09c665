// SDL's log writes to standard error on the desktop and to logcat on a phone.
#include "engine/platform/PlatformLog.h"

#include <SDL.h>

#include <string>

namespace engine::platform {

void WritePlatformLog(LogPriority priority, std::string_view text)
{
    SDL_LogPriority sdlPriority = SDL_LOG_PRIORITY_INFO;
    switch (priority) {
    case LogPriority::Trace: sdlPriority = SDL_LOG_PRIORITY_VERBOSE; break;
    case LogPriority::Info:
    case LogPriority::Success:
    case LogPriority::Force: sdlPriority = SDL_LOG_PRIORITY_INFO; break;
    case LogPriority::Warning: sdlPriority = SDL_LOG_PRIORITY_WARN; break;
    case LogPriority::Error: sdlPriority = SDL_LOG_PRIORITY_ERROR; break;
    }
    // Verbose lines are hidden by SDL's default filter; we decide what to
    // write before we get here, so let every priority through.
    static const bool configured = [] {
        SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_VERBOSE);
        return true;
    }();
    (void)configured;
    std::string line(text);
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, sdlPriority, "%s", line.c_str());
}

} // namespace engine::platform
