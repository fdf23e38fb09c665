// The overlay's icons (coin, cup, back arrow, settings gear, the table's
// up and down arrows, the padlock of a locked tournament), painted in code
// from simple shapes, like the flags, instead of shipped pictures. Install()
// serves them at "Textures/UI/" + name through the engine's texture library;
// the overlay's templates name them.
#pragma once

#include "engine/render/Bitmap.h"

#include <string_view>

namespace App {

class IconArt {
public:
    static constexpr int SIZE = 128;
    static constexpr const char* PATH = "Textures/UI/";
    // The names Paint knows.
    static constexpr const char* COIN = "Coin";
    static constexpr const char* CUP = "Cup";
    static constexpr const char* BACK = "Back";
    static constexpr const char* SETTINGS = "Settings";
    static constexpr const char* RANK_UP = "RankUp";
    static constexpr const char* RANK_DOWN = "RankDown";
    static constexpr const char* PADLOCK = "Padlock";

    // Registers the generator with the texture library (again is harmless).
    static void Install();
    // The icon at SIZE x SIZE on a transparent ground; empty for an unknown name.
    [[nodiscard]] static engine::Bitmap Paint(std::string_view name);
};

} // namespace App
