// Puts a window into the frame loop: in the Input phase it pumps the
// window's events into this frame's event list (a quit request ends the
// loop), and in the Render phase it draws the main camera's view of the
// scene, then the UI painter's draw list over it, and presents it; under a
// software rasteriser it is presented at the start of the next Render phase
// instead (the first frame at once), so the rasteriser draws it while the
// next frame's logic runs. Made by the application after its Engine and
// window; removes its hooks when it goes.
#pragma once

#include "engine/input/InputEvent.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/UiDrawList.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Engine;
class Renderer;
class Window;

class Display {
public:
    using UiPainter = std::function<void(UiDrawList&, const CanvasScale&)>;
    using EventListener = std::function<void(const InputEvent&)>;

    Display(Engine& engine, Window& window, Renderer& renderer);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The display of the running game, or null (tests without one).
    [[nodiscard]] static Display* Current() noexcept;

    [[nodiscard]] Window& GetWindow() noexcept { return _window; }
    [[nodiscard]] Renderer& GetRenderer() noexcept { return _renderer; }

    // This frame's events, in arrival order (valid until the next Input phase).
    [[nodiscard]] const std::vector<InputEvent>& FrameEvents() const noexcept { return _events; }
    // Called for each event as it is pumped; returns an id for RemoveEventListener.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    // Who fills the UI draw list each frame (the UI toolkit).
    void SetUiPainter(UiPainter painter) { _uiPainter = std::move(painter); }
    [[nodiscard]] CanvasScale Canvas() const;

    // Fills `queue` from the scene as the next frame would draw it.
    static void CollectScene(RenderQueue& queue, glm::vec2 viewport);

    // Draws the current state once more and returns its pixels, without
    // presenting; empty when headless.
    [[nodiscard]] std::optional<Bitmap> Capture();
    // Capture written as PNG; false (logged) when headless or the file fails.
    bool SaveScreenshot(const std::filesystem::path& file);

    [[nodiscard]] int64_t FramesPresented() const noexcept { return _framesPresented; }
    // Off: frames are presented without collecting or drawing anything (a
    // headless game, where nobody looks). Captures still draw.
    void SetDrawing(bool drawing) noexcept { _drawing = drawing; }

private:
    void PumpEvents();
    void DrawFrame();
    void Render();
    void Present();

    Engine& _engine;
    Window& _window;
    Renderer& _renderer;
    std::vector<InputEvent> _events;
    std::vector<std::pair<int, EventListener>> _listeners;
    int _nextListenerId = 1;
    UiPainter _uiPainter;
    RenderQueue _queue;
    UiDrawList _ui;
    int _inputHook = 0;
    int _renderHook = 0;
    int64_t _framesPresented = 0;
    bool _drawing = true;
    bool _framePending = false; // drawn, handed to the renderer, not yet presented
    Display* _previous = nullptr;
};

} // namespace engine
