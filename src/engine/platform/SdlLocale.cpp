/*
 * Builds locale names from SDL's list in SDL's order, joining language and country with an
 * underscore.
 */
#include "engine/platform/SdlLocale.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine::platform {

std::vector<std::string> PreferredLocalesFromSdl()
{
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) {
        Log::Write(LogPriority::Info, std::string("[PreferredLocalesFromSdl] The system tells no language: ") + SDL_GetError());
        return out;
    }
    // The list ends at an entry whose language is null. A null country leaves the language alone,
    // as in "en".
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        std::string name = locale->language;
        if (locale->country)
            name += std::string("_") + locale->country;
        out.push_back(std::move(name));
    }
    SDL_free(locales);
    return out;
}

} // namespace engine::platform
