// The teams' flags, painted from the descriptor table "Data/flags" (stripes,
// crosses, discs, stars: our own simplified drawings) instead of shipped
// pictures. Install() serves them at "Textures/Flags/" + team id through the
// engine's texture library; a team without an entry gets a plain flag.
#pragma once

#include "engine/render/Bitmap.h"

#include <string_view>

namespace App {

class FlagArt {
public:
    static constexpr int WIDTH = 120;
    static constexpr int HEIGHT = 80;

    // Registers the flag generator with the texture library.
    static void Install();
    // The flag of a team id at WIDTH x HEIGHT; the plain flag for an unknown id.
    [[nodiscard]] static engine::Bitmap Paint(std::string_view teamId);
    [[nodiscard]] static bool HasFlag(std::string_view teamId);
};

} // namespace App
