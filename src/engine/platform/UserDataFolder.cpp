/*
 * Asks SDL for the per-user folder and returns it as a path; a failure is logged and gives an
 * empty path.
 */
#include "engine/platform/UserDataFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine::platform {

std::filesystem::path UserDataFolder(const std::string& organisation, const std::string& application)
{
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) {
        Log::Write(LogPriority::Error, std::string("[UserDataFolder] No user data folder: ") + SDL_GetError());
        return {};
    }
    std::filesystem::path folder(path);
    // SDL allocated the string, so SDL frees it, once the path holds its own copy.
    SDL_free(path);
    return folder;
}

} // namespace engine::platform
