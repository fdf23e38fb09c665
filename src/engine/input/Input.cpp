// Key, button and stick state latched per frame.
#include "engine/input/Input.h"

#include "engine/time/Time.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// One key or button. Frames are the ones that see the change: changes come
// before the frame's clock step, so that is the next frame counted.
struct State {
    bool held = false;
    int64_t downFrame = -1;
    int64_t upFrame = -1;
    int64_t repeatFrame = -1;
};

std::array<State, static_cast<std::size_t>(Key::Count)> g_keys{};
std::array<State, static_cast<std::size_t>(PadButton::Count)> g_buttons{};
std::array<int64_t, 4> g_flickFrame{-1, -1, -1, -1};
glm::vec2 g_stick{0.f};
bool g_flicked = false; // the stick is out past FLICK_ON and has flicked

int64_t ComingFrame() noexcept { return Time::FrameCount() + 1; }

template <class E, std::size_t N>
State* Find(std::array<State, N>& states, E which) noexcept
{
    const auto i = static_cast<std::size_t>(which);
    return i < N ? &states[i] : nullptr;
}

void Press(State* s) noexcept
{
    if (!s)
        return;
    s->held = true;
    s->downFrame = ComingFrame();
}

void Release(State* s) noexcept
{
    if (!s || !s->held)
        return;
    s->held = false;
    s->upFrame = ComingFrame();
}

bool IsDown(const State* s) noexcept { return s && s->downFrame == Time::FrameCount(); }
bool IsHeld(const State* s) noexcept { return s && (s->held || s->downFrame == Time::FrameCount()); }
bool IsUp(const State* s) noexcept { return s && s->upFrame == Time::FrameCount(); }

} // namespace

Direction MainDirection(glm::vec2 stick) noexcept
{
    if (std::abs(stick.x) >= std::abs(stick.y))
        return stick.x < 0.f ? Direction::Left : Direction::Right;
    return stick.y < 0.f ? Direction::Down : Direction::Up;
}

void Input::PressKey(Key key) noexcept
{
    State* s = Find(g_keys, key);
    if (!s)
        return;
    s->downFrame = s->upFrame = ComingFrame();
    s->held = false;
}

void Input::SetKeyDown(Key key, bool repeat) noexcept
{
    State* s = Find(g_keys, key);
    if (!s)
        return;
    if (repeat && s->held)
        s->repeatFrame = ComingFrame();
    else if (!s->held)
        Press(s);
}

void Input::SetKeyUp(Key key) noexcept { Release(Find(g_keys, key)); }

bool Input::GetKeyDown(Key key) noexcept { return IsDown(Find(g_keys, key)); }

bool Input::GetKeyRepeat(Key key) noexcept
{
    const State* s = Find(g_keys, key);
    return IsDown(s) || (s && s->held && s->repeatFrame == Time::FrameCount());
}

bool Input::GetKey(Key key) noexcept { return IsHeld(Find(g_keys, key)); }
bool Input::GetKeyUp(Key key) noexcept { return IsUp(Find(g_keys, key)); }

void Input::SetPadButton(PadButton button, bool down) noexcept
{
    State* s = Find(g_buttons, button);
    if (down && s && !s->held)
        Press(s);
    else if (!down)
        Release(s);
}

bool Input::GetPadButtonDown(PadButton button) noexcept { return IsDown(Find(g_buttons, button)); }
bool Input::GetPadButton(PadButton button) noexcept { return IsHeld(Find(g_buttons, button)); }
bool Input::GetPadButtonUp(PadButton button) noexcept { return IsUp(Find(g_buttons, button)); }

void Input::SetLeftStick(glm::vec2 stick) noexcept
{
    // NaN from a broken driver reads as the stick at rest.
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y))
        stick = glm::vec2(0.f);
    g_stick = glm::clamp(stick, glm::vec2(-1.f), glm::vec2(1.f));
    const float length = glm::length(g_stick);
    if (!g_flicked && length >= FLICK_ON) {
        g_flicked = true;
        g_flickFrame[static_cast<std::size_t>(MainDirection(g_stick))] = ComingFrame();
    } else if (g_flicked && length < FLICK_OFF) {
        g_flicked = false;
    }
}

glm::vec2 Input::LeftStick() noexcept { return g_stick; }

bool Input::GetDirectionDown(Direction direction) noexcept
{
    static constexpr Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right};
    static constexpr PadButton cross[] = {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft,
                                          PadButton::DpadRight};
    const auto i = static_cast<std::size_t>(direction);
    return GetKeyRepeat(keys[i]) || GetPadButtonDown(cross[i]) || g_flickFrame[i] == Time::FrameCount();
}

glm::vec2 Input::Pointing() noexcept
{
    const auto axis = [](bool minus, bool plus) { return (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f); };
    glm::vec2 p{axis(GetKey(Key::Left) || GetPadButton(PadButton::DpadLeft),
                     GetKey(Key::Right) || GetPadButton(PadButton::DpadRight)),
                axis(GetKey(Key::Down) || GetPadButton(PadButton::DpadDown),
                     GetKey(Key::Up) || GetPadButton(PadButton::DpadUp))};
    if (glm::length(g_stick) > STICK_DEAD_ZONE)
        p += g_stick;
    const float length = glm::length(p);
    return length > 1.f ? p / length : p;
}

void Input::Reset() noexcept
{
    g_keys.fill({});
    g_buttons.fill({});
    g_flickFrame.fill(-1);
    g_stick = glm::vec2(0.f);
    g_flicked = false;
}

} // namespace engine
