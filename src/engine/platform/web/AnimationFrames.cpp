// emscripten_set_main_loop on requestAnimationFrame.
#include "engine/platform/web/AnimationFrames.h"

#include "engine/core/Log.h"

#include <emscripten.h>

#include <exception>
#include <string>

namespace engine::platform {
namespace {

struct Loop {
    std::function<bool()> frame;
};

EM_JS(void, vantaro_game_ended, (), {
    if (Module.onGameEnded)
        Module.onGameEnded();
});

void RunFrame(void* arg)
{
    auto* loop = static_cast<Loop*>(arg);
    bool more = false;
    try {
        more = loop->frame();
    } catch (const std::exception& e) {
        Log::Write(LogPriority::Error, std::string("[AnimationFrames] a frame threw: ") + e.what());
    }
    if (!more) {
        emscripten_cancel_main_loop();
        vantaro_game_ended();
    }
}

} // namespace

void RunOnAnimationFrames(std::function<bool()> frame)
{
    // Kept for the life of the page.
    auto* loop = new Loop{std::move(frame)};
    emscripten_set_main_loop_arg(&RunFrame, loop, 0, 1);
    std::terminate(); // not reached: the call above unwinds to the browser
}

} // namespace engine::platform
