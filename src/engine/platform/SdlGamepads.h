// The game controllers of an SDL window, through SDL's GameController API
// (so any pad SDL knows reads as A/B/X/Y, a cross and sticks). Controllers
// present at start and plugged in later are opened as SDL reports them, and
// closed when pulled out. Their buttons and left stick become InputEvents.
// Owned by the SdlWindow, whose event loop hands it every SDL event.
#pragma once

#include "engine/input/InputEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlGamepads {
public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Appends what a controller event means; false when `e` is no controller event.
    bool Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(_open.size()); }

    // SDL's button number in engine terms, if the game reads it.
    [[nodiscard]] static std::optional<PadButton> ButtonOf(int sdlButton) noexcept;
    // SDL's axis value (-32768..32767, y down) as -1..1 with y up.
    [[nodiscard]] static float AxisValue(int16_t value, bool flip) noexcept;

private:
    std::map<int32_t, _SDL_GameController*> _open; // by joystick instance id
    glm::vec2 _stick{0.f};
    bool _ready = false;
};

} // namespace engine
