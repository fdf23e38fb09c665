// SDL's controller values in the engine's terms: the buttons the game reads
// (by SDL's GameController numbering, which is part of its stable ABI) and
// the stick's axes scaled to -1..1, y turned up.
#include "engine/platform/SdlGamepads.h"

#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace {

using engine::PadButton;
using engine::SdlGamepads;

TEST(SdlGamepadsTest, ButtonsByTheGameControllerNumbering)
{
    const std::pair<int, std::optional<PadButton>> cases[] = {
        {0, PadButton::A},           {1, PadButton::B},         {2, PadButton::X},         {3, PadButton::Y},
        {4, PadButton::Back},        {5, std::nullopt},         {6, PadButton::Start},     {7, std::nullopt},
        {9, PadButton::LeftShoulder}, {10, PadButton::RightShoulder}, {11, PadButton::DpadUp}, {12, PadButton::DpadDown},
        {13, PadButton::DpadLeft},   {14, PadButton::DpadRight}, {99, std::nullopt},        {-1, std::nullopt},
    };
    for (const auto& [sdl, expected] : cases) {
        SCOPED_TRACE(sdl);
        EXPECT_EQ(SdlGamepads::ButtonOf(sdl), expected);
    }
}

TEST(SdlGamepadsTest, AxesScaleToOneAndTheVerticalTurnsUp)
{
    EXPECT_FLOAT_EQ(SdlGamepads::AxisValue(32767, false), 1.f);
    EXPECT_FLOAT_EQ(SdlGamepads::AxisValue(-32768, false), -1.f); // clamped, not past -1
    EXPECT_FLOAT_EQ(SdlGamepads::AxisValue(0, true), 0.f);
    // SDL's y grows as the stick is pulled towards the player: that is down.
    EXPECT_FLOAT_EQ(SdlGamepads::AxisValue(32767, true), -1.f);
    EXPECT_NEAR(SdlGamepads::AxisValue(-16384, true), 0.5f, 1e-4f);
}

} // namespace
