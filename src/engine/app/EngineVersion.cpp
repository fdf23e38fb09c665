/*
 * Puts the engine's version and those of its platform and preference-store libraries into one line
 * of text.
 */
#include "engine/app/EngineVersion.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

std::string EngineVersion()
{
    return std::string("Vantaro Engine ") + VANTARO_VERSION + " (" + platform::DeviceInfo::LibraryVersions() + ", " +
           SqlitePrefStore::LibraryVersion() + ")";
}

} // namespace engine
