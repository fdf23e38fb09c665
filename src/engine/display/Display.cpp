// The display's two hooks and the scene collection.
#include "engine/display/Display.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessClock.h"
#include "engine/display/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/Light.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {
namespace {

// The display made last. Each one remembers its predecessor in _previous and puts it back when it
// goes.
Display* g_current = nullptr;

} // namespace

Display::Display(Engine& engine, Window& window, Renderer& renderer)
    : _engine(engine)
    , _window(window)
    , _renderer(renderer)
    , _previous(g_current)
{
    g_current = this;
    // Set here as well as on resize events, so that Screen has a size before the first Input
    // phase.
    Screen::SetSize(window.Size());
    _inputHook = engine.AddHook(FramePhase::Input, [this] { PumpEvents(); });
    _renderHook = engine.AddHook(FramePhase::Render, [this] { Render(); });
    // UI images get pictures only where they can be drawn.
    if (!renderer.IsHeadless())
        Image::SetSpriteLoader([](std::string_view name) { return TextureLibrary::Load(name); });
}

Display::~Display()
{
    // Both hooks capture `this`, so they must be gone before the members are.
    _engine.RemoveHook(_inputHook);
    _engine.RemoveHook(_renderHook);
    if (!_renderer.IsHeadless())
        Image::SetSpriteLoader(nullptr);
    if (g_current == this)
        g_current = _previous;
}

Display* Display::Current() noexcept
{
    return g_current;
}

int Display::AddEventListener(EventListener listener)
{
    // Ids count up from 1 and are not reused, so a listener field still at 0 matches no entry.
    _listeners.emplace_back(_nextListenerId, std::move(listener));
    return _nextListenerId++;
}

void Display::RemoveEventListener(int id)
{
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

CanvasScale Display::Canvas() const
{
    // Uses the window's size, the units pointer events come in, and not the drawable's.
    return ComputeCanvasScale(glm::vec2(_window.Size()));
}

void Display::PumpEvents()
{
    // PollEvents appends, so last frame's events have to be cleared first.
    _events.clear();
    _window.PollEvents(_events);
    // The display reacts to each event before its listeners do, so a listener that hears of a
    // resize already finds the new Screen size.
    for (const auto& e : _events) {
        if (e.type == InputEventType::WindowResized)
            Screen::SetSize(e.size);
        else if (e.type == InputEventType::Quit)
            _engine.Quit(0);
        // A listener may remove itself: walk a copy.
        auto listeners = _listeners;
        for (const auto& [id, listener] : listeners)
            listener(e);
    }
}

void Display::CollectScene(RenderQueue& queue, glm::vec2 viewport)
{
    queue.Clear();
    if (const Camera* camera = Camera::Main()) {
        queue.camera = camera->View(viewport);
        queue.sky.top = AsVec4(camera->backgroundColor);
        queue.sky.horizon = AsVec4(camera->horizonColor);
    } else {
        queue.camera = CameraView{};
        // A 540 by 960 viewport gives 0.5625; one without height gives 1 instead of a division by
        // zero.
        queue.camera.aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
    }
    if (const Light* light = Light::Main()) {
        queue.light = light->AsDirectional();
        queue.ambient = {light->ambientColor.r, light->ambientColor.g, light->ambientColor.b};
    }
    for (const RenderComponent* c : RenderComponent::Enabled())
        if (c->IsActiveAndEnabled())
            c->Draw(queue);
}

void Display::DrawFrame()
{
    const glm::ivec2 drawable = _window.DrawableSize();
    _renderer.BeginFrame(drawable);
    // Without a camera there is no 3D view, only the UI (as on the boot scene).
    if (Camera::Main()) {
        CollectScene(_queue, glm::vec2(drawable));
        _renderer.DrawScene(_queue);
    }
    _ui.Clear();
    // The painter gets the scale of the window and the renderer that of the drawable. On a
    // high-density screen with a 540 by 960 window and a 1080 by 1920 drawable, the UI is laid out
    // for the first and drawn for the second.
    if (_uiPainter) {
        _uiPainter(_ui, Canvas());
        _renderer.DrawUi(_ui, ComputeCanvasScale(glm::vec2(drawable)));
    }
    _renderer.EndFrame();
}

// With DrawsAfterHandOver true, the first call draws and presents frame 1. The second draws frame
// 2 and leaves it pending; the third presents frame 2, then draws frame 3. The pending frame has
// to be presented before DrawFrame runs, or the new frame would be drawn over it.
void Display::Render()
{
    // Under a software rasteriser the frame drawn last time goes on screen
    // first: the rasteriser has been drawing it while this frame's logic ran.
    // The very first one is shown at once, and so is every frame on a GPU.
    if (_framePending) {
        _framePending = false;
        Present();
    }
    if (_drawing) {
        DrawFrame();
        if (_framesPresented > 0 && _renderer.DrawsAfterHandOver()) {
            _framePending = true;
            return;
        }
    }
    Present();
}

void Display::Present()
{
    _window.Present();
    // The count goes up with every present, headless or not; reaching 1 here is also what lets
    // Render start holding frames back.
    if (++_framesPresented == 1 && !_renderer.IsHeadless()) {
        const double ms = MillisecondsSinceProcessStart();
        Log::Write(LogPriority::Info, "[Display] First drawn frame presented " + std::to_string(static_cast<int>(ms))
                                          + " ms after the process started");
    }
}

std::optional<Bitmap> Display::Capture()
{
    if (_renderer.IsHeadless())
        return std::nullopt;
    // Draws afresh, so the picture shows the scene as it is now and not as it was in the last
    // presented frame.
    DrawFrame();
    return _renderer.ReadPixels();
}

bool Display::SaveScreenshot(const std::filesystem::path& file)
{
    auto pixels = Capture();
    if (!pixels) {
        Log::Write(LogPriority::Warning, "[SaveScreenshot] Screenshots need a window; this run is headless");
        return false;
    }
    return SavePng(*pixels, file);
}

} // namespace engine
