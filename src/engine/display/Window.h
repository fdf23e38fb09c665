// The program's window (or its headless stand-in): turns platform events into
// InputEvents, knows its size, makes the renderer that draws into it and
// presents each frame. Owned by the application for the whole run; the
// renderer it creates must be destroyed before it. The platform implements
// it (SdlWindow, NullWindow); nothing above the platform needs to know which.
#pragma once

#include "engine/input/InputEvent.h"
#include "engine/render/Renderer.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowConfig {
    std::string title = "Vantaro 2020";
    glm::ivec2 size{540, 960}; // portrait
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;       // tests and benchmarks draw without showing
    // Where linked GL programs are kept between runs; empty: compiled every run.
    std::string programCacheFolder;
};

class Window {
public:
    virtual ~Window() = default;

    // Appends this frame's events; never blocks.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Window size in pixels (pointer coordinates).
    [[nodiscard]] virtual glm::ivec2 Size() const = 0;
    // Size of the drawable in pixels (differs from Size on high-density screens).
    [[nodiscard]] virtual glm::ivec2 DrawableSize() const = 0;
    virtual void Present() = 0;
    // Frames presented so far.
    [[nodiscard]] virtual int64_t Presents() const = 0;
    // How many presents ago the back buffer's pixels were last shown: 1 when
    // it still holds the frame presented last, 2 the one before (two buffers
    // taking turns); 0 when they are undefined, and a frame is drawn whole.
    [[nodiscard]] virtual int BackBufferAge() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    [[nodiscard]] virtual bool IsHeadless() const = 0;
    // The renderer for this window; call once.
    [[nodiscard]] virtual std::unique_ptr<Renderer> CreateRenderer() = 0;
};

} // namespace engine
