// Owns what a run draws with: the window (or the headless stand-in), its
// renderer and the Display that hooks them into the frame loop, built in
// that order and torn down in reverse. A windowed run that cannot open a
// window says so and carries on headless rather than stopping the game.
#pragma once

#include "engine/display/Display.h"
#include "engine/display/Window.h"

#include <memory>

namespace engine {

class Engine;

class DisplayHost {
public:
    DisplayHost(Engine& engine, const WindowConfig& config, bool headless);
    ~DisplayHost();
    DisplayHost(const DisplayHost&) = delete;
    DisplayHost& operator=(const DisplayHost&) = delete;

    [[nodiscard]] bool IsHeadless() const noexcept { return _window->IsHeadless(); }
    [[nodiscard]] Window& GetWindow() noexcept { return *_window; }
    [[nodiscard]] Renderer& GetRenderer() noexcept { return *_renderer; }
    [[nodiscard]] Display& GetDisplay() noexcept { return *_display; }

private:
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Display> _display;
};

} // namespace engine
