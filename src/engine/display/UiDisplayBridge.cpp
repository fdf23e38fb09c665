/*
 * Ties the UI system to a display in both directions: the display's events are queued as UI input,
 * and the UI's draw list is handed to the display's painter. The constructor installs the fonts,
 * the painter and the listener; the destructor takes them out again.
 */
#include "engine/display/UiDisplayBridge.h"

#include "engine/display/Display.h"
#include "engine/display/Window.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiDisplayBridge::UiDisplayBridge(UiSystem& ui, Display& display, Window& window) : _ui(ui), _display(display)
{
    const glm::ivec2 size = window.Size();
    // Resize events tell only of later changes, so the starting size is set by hand.
    Canvas::SetWindowSize(glm::vec2(size));
    // Best-fit text must measure with the font the renderer draws with, or a
    // word that "fits" by the stand-in metrics runs off the screen.
    _previousFonts = UiSystem::InstalledFonts();
    UiSystem::SetFonts(&_display.GetRenderer().Fonts());
    _display.SetUiPainter([this](UiDrawList& list, const CanvasScale&) { list = _ui.DrawList(); });
    _listener = _display.AddEventListener([this](const InputEvent& e) {
        using Kind = EventSystem::InputKind;
        // Window pixels divided by the scale give canvas units: at scale 0.5, a pointer at (270,
        // 480) lands on (540, 960). A scale that is not positive counts as 1, which avoids
        // dividing by zero.
        const float scale = Canvas::Scale() > 0.f ? Canvas::Scale() : 1.f;
        const glm::vec2 at = e.position / scale;
        auto& events = _ui.Events();
        switch (e.type) {
        case InputEventType::PointerDown: events.Queue({Kind::Down, at, {}, {}}); break;
        case InputEventType::PointerMove: events.Queue({Kind::Move, at, {}, {}}); break;
        case InputEventType::PointerUp: events.Queue({Kind::Up, at, {}, {}}); break;
        case InputEventType::TextInput: events.Queue({Kind::Text, {}, {}, e.text}); break;
        case InputEventType::Key:
            if (e.key == KeyCode::Backspace)
                events.Queue({Kind::Backspace, {}, {}, {}});
            else if (e.key == KeyCode::Enter)
                events.Queue({Kind::Submit, {}, {}, {}});
            break;
        case InputEventType::WindowResized: Canvas::SetWindowSize(glm::vec2(e.size)); break;
        default: break;
        }
    });
}

UiDisplayBridge::~UiDisplayBridge()
{
    // The listener and the painter both capture `this`, so neither may stay in the display after
    // the bridge is gone.
    _display.RemoveEventListener(_listener);
    _display.SetUiPainter({});
    UiSystem::SetFonts(_previousFonts);
}

} // namespace engine
