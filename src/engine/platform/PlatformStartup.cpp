/*
 * Registers two hooks with the engine: the log writer, and a factory that makes a new curl
 * transport on each call.
 */
#include "engine/platform/PlatformStartup.h"

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/CurlHttpTransport.h"
#include "engine/platform/PlatformLog.h"

#include <memory>

namespace engine::platform {

void Start()
{
    Log::SetPlatformWriter(&WritePlatformLog);
    Http::SetDefaultTransport([] { return std::make_shared<CurlHttpTransport>(); });
}

} // namespace engine::platform
