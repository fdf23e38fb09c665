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
    // Changes are kept as frame numbers and compared with the current frame, so nothing needs
    // clearing when a frame ends. -1 stands for no such change yet.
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

// A direction held by any of its keys, cross buttons or the stick, and since
// when (unscaled time when the hold began, before the frame that sees it).
struct Hold {
    bool on = false;
    double since = 0.0;
};
std::array<Hold, 4> g_holds{};
InputDevice g_lastDevice = InputDevice::Pointer;

// Both arrays are indexed by the value of a Direction, as are g_holds and g_flickFrame, so their
// order must match that enum.
constexpr Key kDirectionKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right};
constexpr PadButton kCross[] = {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight};

Direction MainDirectionOf(glm::vec2 stick) noexcept
{
    // A tie goes to the horizontal: (0.5, 0.5) is Right. Positive y is up.
    if (std::abs(stick.x) >= std::abs(stick.y))
        return stick.x < 0.f ? Direction::Left : Direction::Right;
    return stick.y < 0.f ? Direction::Down : Direction::Up;
}

// With the count at 41, a change is stamped 42 and is seen once the clock has stepped to 42.
int64_t ComingFrame() noexcept { return Time::FrameCount() + 1; }

// A value outside the array gives null, which the helpers below accept as a key that is never
// pressed.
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
    // A second release in a row is ignored, so it cannot report another "up".
    if (!s || !s->held)
        return;
    s->held = false;
    s->upFrame = ComingFrame();
}

// Has to run after each change to keys, buttons or stick. A hold keeps its start time while any
// source is still down, so going from the arrow key to the cross without a gap does not restart
// the delay.
void UpdateHolds() noexcept
{
    for (std::size_t i = 0; i < g_holds.size(); ++i) {
        const bool held = g_keys[static_cast<std::size_t>(kDirectionKeys[i])].held
                          || g_buttons[static_cast<std::size_t>(kCross[i])].held
                          || (g_flicked && static_cast<std::size_t>(MainDirectionOf(g_stick)) == i);
        if (held && !g_holds[i].on)
            g_holds[i] = {true, Time::UnscaledTime()};
        else if (!held)
            g_holds[i].on = false;
    }
}

// Repeats a hold of `held` seconds has earned.
int64_t RepeatsAfter(double held) noexcept
{
    if (held < Input::REPEAT_DELAY)
        return 0;
    // The first repeat comes at REPEAT_DELAY itself, then one more per interval. With a delay of
    // 0.5 and an interval of 0.1, say, 0.75 seconds earn 1 + floor(2.5) = 3.
    return 1 + static_cast<int64_t>(std::floor((held - Input::REPEAT_DELAY) / Input::REPEAT_INTERVAL));
}

bool IsDown(const State* s) noexcept { return s && s->downFrame == Time::FrameCount(); }
// A key tapped and released before the frame is no longer held, yet still reads as held for the
// one frame that sees its press.
bool IsHeld(const State* s) noexcept { return s && (s->held || s->downFrame == Time::FrameCount()); }
bool IsUp(const State* s) noexcept { return s && s->upFrame == Time::FrameCount(); }

} // namespace

Direction MainDirection(glm::vec2 stick) noexcept { return MainDirectionOf(stick); }

void Input::PressKey(Key key) noexcept
{
    State* s = Find(g_keys, key);
    if (!s)
        return;
    if (key != Key::Back)
        g_lastDevice = InputDevice::Keys;
    // A whole tap at once: the coming frame sees the key go down, be held and go up. As `held`
    // stays false, the key itself starts no direction hold.
    s->downFrame = s->upFrame = ComingFrame();
    s->held = false;
    UpdateHolds();
}

void Input::SetKeyDown(Key key, bool repeat) noexcept
{
    State* s = Find(g_keys, key);
    if (!s)
        return;
    if (key != Key::Back)
        g_lastDevice = InputDevice::Keys;
    // A repeat for a key not known to be held counts as a fresh press, while a plain "down" for a
    // held key changes nothing.
    if (repeat && s->held)
        s->repeatFrame = ComingFrame();
    else if (!s->held)
        Press(s);
    UpdateHolds();
}

void Input::SetKeyUp(Key key) noexcept
{
    Release(Find(g_keys, key));
    UpdateHolds();
}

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
    if (down && s)
        g_lastDevice = InputDevice::Pad;
    // A repeated "down" for a held button is no new press, though it still marks the pad as the
    // last device.
    if (down && s && !s->held)
        Press(s);
    else if (!down)
        Release(s);
    UpdateHolds();
}

bool Input::GetPadButtonDown(PadButton button) noexcept { return IsDown(Find(g_buttons, button)); }
bool Input::GetPadButton(PadButton button) noexcept { return IsHeld(Find(g_buttons, button)); }
bool Input::GetPadButtonUp(PadButton button) noexcept { return IsUp(Find(g_buttons, button)); }

void Input::SetLeftStick(glm::vec2 stick) noexcept
{
    // NaN from a broken driver reads as the stick at rest.
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y))
        stick = glm::vec2(0.f);
    // Each axis is clamped by itself, so a stick in the corner can be about 1.41 long.
    g_stick = glm::clamp(stick, glm::vec2(-1.f), glm::vec2(1.f));
    const float length = glm::length(g_stick);
    if (length > STICK_DEAD_ZONE)
        g_lastDevice = InputDevice::Pad;
    // After a flick the stick must fall below FLICK_OFF before it can flick again, so trembling
    // around FLICK_ON gives one flick. Sweeping from right to up while out gives no second flick,
    // but UpdateHolds moves the hold to the new direction.
    if (!g_flicked && length >= FLICK_ON) {
        g_flicked = true;
        g_flickFrame[static_cast<std::size_t>(MainDirection(g_stick))] = ComingFrame();
    } else if (g_flicked && length < FLICK_OFF) {
        g_flicked = false;
    }
    UpdateHolds();
}

glm::vec2 Input::LeftStick() noexcept { return g_stick; }

bool Input::GetDirectionDown(Direction direction) noexcept
{
    const auto i = static_cast<std::size_t>(direction);
    if (i >= g_holds.size())
        return false;
    return GetKeyDown(kDirectionKeys[i]) || GetPadButtonDown(kCross[i]) || g_flickFrame[i] == Time::FrameCount();
}

bool Input::GetDirectionRepeat(Direction direction) noexcept
{
    if (GetDirectionDown(direction))
        return true;
    const Hold& hold = g_holds[static_cast<std::size_t>(direction)];
    if (!hold.on)
        return false;
    // A repeat falls due in this frame when the hold crossed one of its times during it.
    const double held = Time::UnscaledTime() - hold.since;
    // Compares the repeats earned by now with those earned a frame ago. With a delay of 0.5 and an
    // interval of 0.1, a hold of 0.61 seconds after a 0.02 second frame goes from 1 to 2, so one
    // is due. A long frame that crosses several times still answers true just once.
    return RepeatsAfter(held) > RepeatsAfter(held - Time::UnscaledDeltaTime());
}

glm::vec2 Input::Pointing() noexcept
{
    // Opposite directions held together cancel to 0.
    const auto axis = [](bool minus, bool plus) { return (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f); };
    glm::vec2 p{axis(GetKey(Key::Left) || GetPadButton(PadButton::DpadLeft),
                     GetKey(Key::Right) || GetPadButton(PadButton::DpadRight)),
                axis(GetKey(Key::Down) || GetPadButton(PadButton::DpadDown),
                     GetKey(Key::Up) || GetPadButton(PadButton::DpadUp))};
    if (glm::length(g_stick) > STICK_DEAD_ZONE)
        p += g_stick;
    const float length = glm::length(p);
    // Only vectors longer than 1 are shortened: right and up together, (1, 1), become about (0.71,
    // 0.71), while a gentle stick keeps its strength.
    return length > 1.f ? p / length : p;
}

InputDevice Input::LastDevice() noexcept { return g_lastDevice; }

void Input::NotePointer() noexcept { g_lastDevice = InputDevice::Pointer; }

void Input::Reset() noexcept
{
    g_lastDevice = InputDevice::Pointer;
    // Clearing the states also drops changes already stamped for the coming frame.
    g_keys.fill({});
    g_buttons.fill({});
    g_flickFrame.fill(-1);
    g_stick = glm::vec2(0.f);
    g_flicked = false;
    g_holds.fill({});
}

} // namespace engine
