/*
 * Opens a window without vsync and times a loop that polls events, begins and ends a frame with
 * nothing drawn in between, and presents. The wall-clock samples are then sorted and reduced to a
 * median and a 95th percentile. When no window can be made, the result goes back with its -1
 * defaults.
 */
#include "support/BareWindow.h"

#include "engine/display/Window.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace testing_support {

BareWindowFrames MeasureBareWindow(glm::ivec2 size, int frames, std::string* why)
{
    using Clock = std::chrono::steady_clock;
    BareWindowFrames result;
    engine::WindowConfig config;
    config.size = size;
    config.vsync = false;
    config.resizable = false;
    auto window = engine::CreateSdlWindow(config, why);
    if (!window)
        return result;
    auto renderer = window->CreateRenderer();
    std::vector<double> times;
    std::vector<engine::InputEvent> events;
    for (int i = 0; i < frames + 10; ++i) {
        const auto t0 = Clock::now();
        events.clear();
        window->PollEvents(events);
        renderer->BeginFrame(window->DrawableSize());
        renderer->EndFrame();
        window->Present();
        if (i >= 10) // the first frames set the window up
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    // The ten warm-up frames are not in the list, so 200 frames give 200 samples: the median is
    // entry 100 and the 95th percentile entry 190.
    result.medianMs = times[times.size() / 2];
    result.p95Ms = times[times.size() * 95 / 100];
    return result;
}

} // namespace testing_support
