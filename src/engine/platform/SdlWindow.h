// The desktop (and phone) window: SDL2 with an OpenGL 3.3 core context, or
// an OpenGL ES 3.0 one where that is all there is. Made by CreateSdlWindow;
// owns the GL context, so the renderer it creates must go first, and the
// game controllers, whose events arrive in the same event loop.
#pragma once

#include "engine/display/Window.h"
#include "engine/platform/GlxBackBuffer.h"
#include "engine/platform/SdlGamepads.h"

struct SDL_Window;

namespace engine {

class SdlWindow final : public Window {
public:
    // Use CreateSdlWindow; a window that failed to open is never handed out.
    SdlWindow(SDL_Window* window, void* glContext, std::string programCacheFolder = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PollEvents(std::vector<InputEvent>& out) override;
    glm::ivec2 Size() const override;
    glm::ivec2 DrawableSize() const override;
    void Present() override;
    int64_t Presents() const override { return _presents; }
    int BackBufferAge() const override;
    void SetFullscreen(bool fullscreen) override;
    bool IsHeadless() const override { return false; }
    std::unique_ptr<Renderer> CreateRenderer() override;

private:
    SDL_Window* _window;
    void* _glContext;
    std::string _programCacheFolder;
    std::unique_ptr<GlxBackBuffer> _backBuffer; // null: its age is unknown
    int64_t _presents = 0;
    bool _pointerHeld = false;
    SdlGamepads _gamepads;
};

// An SDL window with an OpenGL 3.3 core context; null with `error` set when
// there is no display or no suitable OpenGL.
[[nodiscard]] std::unique_ptr<Window> CreateSdlWindow(const WindowConfig& config, std::string* error = nullptr);

} // namespace engine
