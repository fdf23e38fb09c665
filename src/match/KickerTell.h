// What the opponent kicker's body gives away: in the last steps of its run-up
// its approach, lean and plant foot point to the side of the target it drew.
// The tell is clear for weak teams and fainter as the kicker's level rises;
// the strongest kickers sometimes show the other side (a feint). The target
// itself is drawn as before: the feint comes from the kick, not from the
// game's random numbers, so no draw of the match moves. Pure functions; the
// match asks for the tell of each opponent kick and hands it to the kicker.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace App::Stadium::KickerTell {

// Kickers of this level and above (the strongest) sometimes feint...
inline constexpr int FEINT_FROM_LEVEL = 6;
// ...on this share of their kicks: a fifth.
inline constexpr float FEINT_SHARE = 0.2f;
// Targets further out than this (metres from the middle: where the goal's
// middle catch area ends) show their side; those inside it show none.
inline constexpr float SIDE_FROM_X = 1.2f;

// How much of the side the body shows at a kicker level: all of it at
// level 1, a quarter at level 7.
[[nodiscard]] float Strength(int level) noexcept;
// Whether the kick numbered `kick` at `target` by a kicker of `level` is a feint.
[[nodiscard]] bool IsFeint(const glm::vec3& target, int level, uint32_t kick) noexcept;
// The side of a target: 1 towards +x (the keeper's left), -1 the other way, 0 the middle.
[[nodiscard]] int SideOf(const glm::vec3& target) noexcept;
// The side the body shows (positive: towards +x) times the level's strength:
// the target's side, or on a feint the other one (a middle target then shows
// one side or the other).
[[nodiscard]] float Shown(const glm::vec3& target, int level, uint32_t kick) noexcept;

} // namespace App::Stadium::KickerTell
