// When two kits look alike, and what the opponent wears then. Kits are
// compared as a deuteranope sees them (red-green colour blindness, the
// commonest kind), so a pair that only a hue of red against green tells apart
// counts as a clash. Used by Match::SetTeamColor.
#pragma once

#include "tournaments/Team.h"

#include <glm/vec4.hpp>

namespace App {

class KitColors {
public:
    // Two kits closer than this CIEDE2000 distance, both seen through the
    // deuteranopia simulation, clash. At 20 the pool's red and green (6),
    // dark red and dark green (8), red and orange (14), green and orange (16),
    // blue and dark blue (18) and the dark greys beside dark green or dark blue
    // (18, 20) clash; red and dark red (21) and every pair with white do not.
    static constexpr double CLASH_DELTA_E = 20.0;

    // CIEDE2000 distance of the two colours as a deuteranope sees them.
    [[nodiscard]] static double SeenDistance(const glm::vec4& a, const glm::vec4& b);
    // Equal colours, or too close to tell apart.
    [[nodiscard]] static bool Clash(const glm::vec4& a, const glm::vec4& b);
    // The team's change kit: ChangeColorStr, or for a team without one, white
    // (a dark red for a white first kit).
    [[nodiscard]] static glm::vec4 ChangeKitOf(const Team& team);
    // What the opponent wears against `user`: its first kit, else its change
    // kit, else the colour of the pool that stands out most from `user`.
    [[nodiscard]] static glm::vec4 OpponentKit(const glm::vec4& user, const Team& opponent);
};

} // namespace App
