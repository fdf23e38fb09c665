// The UI module of a running Engine: its event system, dispatched in the
// frame's input phase, its keyboard and pad focus (whose ring a pointer
// press hides), and the draw list of every canvas, rebuilt in the render
// phase (layout first, the focus ring over everything) for the renderer to
// draw and tests to inspect.
// Whoever builds the engine creates one and keeps it for the engine's life;
// install it before the renderer so its render hook runs first.
#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

class Engine;

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The installed UI module, or null.
    [[nodiscard]] static UiSystem* Current() noexcept;

    [[nodiscard]] EventSystem& Events() noexcept { return _events; }
    [[nodiscard]] FocusNavigator& Focus() noexcept { return _focus; }
    // The list built in the last render phase.
    [[nodiscard]] const UiDrawList& DrawList() const noexcept { return _drawList; }
    // Lays out and paints every canvas now.
    void Rebuild();
    // Off: frames still lay the canvases out (pointer hits and automation read
    // the rects) but build no draw list, for runs that draw nothing.
    void SetPainting(bool painting) noexcept { _painting = painting; }

    // The fonts texts are measured with; the fixed-proportion stand-in
    // until the platform installs its own. The library must outlive its use.
    [[nodiscard]] static FontLibrary& Fonts();
    static void SetFonts(FontLibrary* fonts) noexcept;
    // What SetFonts installed (null: the stand-in), so a scope can put it back.
    [[nodiscard]] static FontLibrary* InstalledFonts() noexcept;

private:
    Engine& _engine;
    EventSystem _events;
    FocusNavigator _focus;
    int _pointerObserver = 0;
    UiDrawList _drawList;
    int _inputHook = 0;
    int _renderHook = 0;
    UiSystem* _previous = nullptr;
    bool _painting = true;
};

} // namespace engine
