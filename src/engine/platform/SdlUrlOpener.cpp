/*
 * Passes an address to SDL and turns its status into a bool, logging either outcome.
 */
#include "engine/platform/SdlUrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace engine::platform {

bool OpenUrlWithSdl(std::string_view url)
{
    const std::string address(url); // SDL wants it terminated
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Write(LogPriority::Warning, std::string("[OpenUrlWithSdl] No browser could be started: ") + SDL_GetError());
        return false;
    }
    // Success means the request was handed on, not that a page opened.
    Log::Write(LogPriority::Info, "[OpenUrlWithSdl] " + address);
    return true;
}

} // namespace engine::platform
