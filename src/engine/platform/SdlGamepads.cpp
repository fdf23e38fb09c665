/*
 * Turns SDL's controller events into InputEvents and keeps the handles of opened pads, keyed by
 * joystick instance id. Translate opens and stores an added pad, closes and forgets a removed one,
 * and appends button and left stick changes to the caller's list. One stick position is shared by
 * all pads and kept between events, because SDL reports one axis at a time.
 */
#include "engine/platform/SdlGamepads.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {

SdlGamepads::SdlGamepads()
{
    // Pads are read through the system's joystick devices, not SDL's own
    // HIDAPI drivers, whose reader thread crashes the sanitizer build's leak
    // check at exit (a windowed run then ends with status 1).
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    // No controller support is no reason to stop: the keyboard still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Write(LogPriority::Warning, std::string("[SdlGamepads] No game controllers: ") + SDL_GetError());
        return;
    }
    _ready = true;
}

SdlGamepads::~SdlGamepads()
{
    // Handles are closed while the subsystem that made them is still up.
    for (auto& [id, pad] : _open)
        SDL_GameControllerClose(pad);
    _open.clear();
    // Only a start that succeeded is undone, which keeps SDL's count of subsystem users balanced.
    if (_ready)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PadButton> SdlGamepads::ButtonOf(int sdlButton) noexcept
{
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    default: return std::nullopt;
    }
}

float SdlGamepads::AxisValue(int16_t value, bool flip) noexcept
{
    // -32768 / 32767 falls just below -1, so the clamp brings it back to exactly -1. With flip, a
    // stick pulled fully down (32767) becomes -1.
    const float v = std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f);
    return flip ? -v : v;
}

bool SdlGamepads::Translate(const SDL_Event& e, std::vector<InputEvent>& out)
{
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        if (!_ready)
            return true;
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            Log::Write(LogPriority::Warning, std::string("[SdlGamepads] Cannot open a controller: ") + SDL_GetError());
            return true;
        }
        // In an added event `which` is a device index, good only for opening; in a removed event
        // it is the instance id. The map therefore uses the id asked of the opened pad.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (_open.contains(id)) { // reported twice (found at start and as added)
            // Opening a pad twice only raises SDL's reference count, so this close gives back the
            // extra reference and the stored handle stays valid.
            SDL_GameControllerClose(pad);
            return true;
        }
        _open[id] = pad;
        InputEvent added = InputEvent::Of(InputEventType::PadAdded);
        const char* name = SDL_GameControllerName(pad);
        added.text = name ? name : "controller";
        out.push_back(std::move(added));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = _open.find(e.cdevice.which);
        if (it == _open.end())
            return true;
        InputEvent removed = InputEvent::Of(InputEventType::PadRemoved);
        const char* name = SDL_GameControllerName(it->second);
        // The name is taken before the close, which ends the handle it comes from.
        removed.text = name ? name : "controller";
        SDL_GameControllerClose(it->second);
        _open.erase(it);
        // Without this reset, the next event for one axis would still carry the removed pad's last
        // value on the other.
        _stick = {0.f, 0.f};
        out.push_back(std::move(removed));
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto button = ButtonOf(e.cbutton.button))
            out.push_back(InputEvent::Pad(*button, e.type == SDL_CONTROLLERBUTTONDOWN));
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            _stick.x = AxisValue(e.caxis.value, false);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            _stick.y = AxisValue(e.caxis.value, true);
        else
            return true;
        // Both axes go out together: with x at 0.5, a y event of 32767 sends (0.5, -1).
        out.push_back(InputEvent::Stick(_stick));
        return true;
    default: return false;
    }
}

} // namespace engine
