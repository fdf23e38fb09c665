// Window, renderer and display, in order.
#include "engine/platform/DisplayHost.h"

#include "engine/core/Log.h"
#include "engine/platform/NullWindow.h"
#include "engine/platform/SdlWindow.h"

namespace engine {

DisplayHost::DisplayHost(Engine& engine, const WindowConfig& config, bool headless)
{
    if (!headless) {
        std::string why;
        _window = CreateSdlWindow(config, &why);
        if (!_window)
            Log::Write(LogPriority::Warning, "[DisplayHost] No window (" + why + "); running headless");
    }
    // Also reached when the window above failed to open, so _window is set from here on and the
    // header's accessors can dereference it unchecked.
    if (!_window)
        _window = std::make_unique<NullWindow>(config.size);
    _renderer = _window->CreateRenderer();
    _display = std::make_unique<Display>(engine, *_window, *_renderer);
}

DisplayHost::~DisplayHost()
{
    // Display was built with references to both others, so it goes before them.
    _display.reset();
    _renderer.reset();
    _window.reset();
}

} // namespace engine
