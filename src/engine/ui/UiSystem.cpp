/*
 * Ties the UI to the engine's frame: queued events go out in the input phase, and canvases are
 * laid out and painted in the render phase. The constructor makes the instance current and
 * remembers the one before it; the destructor removes the hooks and the observer and puts that one
 * back.
 */
#include "engine/ui/UiSystem.h"

#include "engine/app/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
UiSystem* g_current = nullptr;
FontLibrary* g_fonts = nullptr;
} // namespace

UiSystem::UiSystem(Engine& engine) : _engine(engine), _previous(g_current)
{
    _inputHook = _engine.AddHook(FramePhase::Input, [this] { _events.DispatchQueued(); });
    _renderHook = _engine.AddHook(FramePhase::Render, [this] { Rebuild(); });
    // The player went back to the pointer: the ring would only be in the way.
    _pointerObserver = _events.AddPointerObserver([this](EventSystem::PointerPhase phase, const PointerEventData&) {
        if (phase == EventSystem::PointerPhase::Down)
            _focus.Hide();
    });
    g_current = this;
}

UiSystem::~UiSystem()
{
    _engine.RemoveHook(_inputHook);
    _engine.RemoveHook(_renderHook);
    _events.RemovePointerObserver(_pointerObserver);
    if (g_current == this)
        g_current = _previous;
}

UiSystem* UiSystem::Current() noexcept { return g_current; }

void UiSystem::Rebuild()
{
    // Cleared even with painting off, so no list from an earlier frame lingers.
    _drawList.Clear();
    for (Canvas* canvas : Canvas::All()) {
        canvas->UpdateLayout();
        if (_painting)
            canvas->Paint(_drawList);
    }
    if (_painting)
        _focus.Paint(_drawList);
}

FontLibrary& UiSystem::Fonts()
{
    // Built on first use and kept until the program exits.
    static ApproxFontLibrary fallback;
    return g_fonts ? *g_fonts : fallback;
}

void UiSystem::SetFonts(FontLibrary* fonts) noexcept { g_fonts = fonts; }

FontLibrary* UiSystem::InstalledFonts() noexcept { return g_fonts; }

} // namespace engine
