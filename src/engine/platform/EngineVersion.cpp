/*
 * Joins the engine's own version and, in brackets, the library versions reported by DeviceInfo and
 * SqlitePrefStore into one string, rebuilt on each call.
 */
#include "engine/platform/EngineVersion.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

std::string EngineVersion()
{
    std::string version = "Vantaro Engine ";
    version.append(VANTARO_VERSION);
    version.append(" (");
    version.append(platform::DeviceInfo::LibraryVersions());
    version.append(", ");
    version.append(SqlitePrefStore::LibraryVersion());
    version.append(")");
    return version;
}

} // namespace engine
