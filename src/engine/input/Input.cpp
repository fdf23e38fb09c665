// Key presses latched for one frame.
#include "engine/input/Input.h"

#include "engine/time/Time.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

// The frame in which each key reads as pressed; -1 for none.
std::array<int64_t, static_cast<std::size_t>(Key::Count)> g_pressedFrame = [] {
    std::array<int64_t, static_cast<std::size_t>(Key::Count)> a{};
    a.fill(-1);
    return a;
}();

} // namespace

void Input::PressKey(Key key) noexcept
{
    if (key == Key::Count)
        return;
    // Presses come before the frame's clock step, so the frame that sees
    // them is the next one counted.
    g_pressedFrame[static_cast<std::size_t>(key)] = Time::FrameCount() + 1;
}

bool Input::GetKeyDown(Key key) noexcept
{
    if (key == Key::Count)
        return false;
    return g_pressedFrame[static_cast<std::size_t>(key)] == Time::FrameCount();
}

void Input::Reset() noexcept
{
    g_pressedFrame.fill(-1);
}

} // namespace engine
