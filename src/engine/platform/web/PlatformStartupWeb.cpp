// The browser's platform start-up: the log through SDL (the page's console),
// HTTP through the page's fetch and the frames on the page's animation frames.
#include "engine/platform/PlatformStartup.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/web/AnimationFrames.h"
#include "engine/platform/web/FetchHttpTransport.h"

#include <memory>

namespace engine::platform {

void Start()
{
    Log::SetPlatformWriter(&WritePlatformLog);
    Http::SetDefaultTransport([] { return std::make_shared<FetchHttpTransport>(); });
    Engine::SetFrameLoop([](std::function<bool()> frame) { RunOnAnimationFrames(std::move(frame)); });
}

} // namespace engine::platform
