/*
 * Turns a target, a level and a kick number into a signed lean, repeatably: the same inputs give
 * the same answer, with no stored state.
 */
#include "match/KickerTell.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace App::Stadium::KickerTell {

namespace {

uint32_t Bits(float f) noexcept
{
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A well-mixed 64-bit number from the kick (splitmix64's finaliser).
uint64_t KickHash(const glm::vec3& target, uint32_t kick) noexcept
{
    // x fills the upper 32 bits and y the lower; z plays no part.
    uint64_t z = (uint64_t(Bits(target.x)) << 32 | Bits(target.y)) ^ (uint64_t(kick) * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

float Strength(int level) noexcept
{
    const int l = std::clamp(level, 1, 7);
    return 1.0f - 0.125f * float(l - 1);
}

bool IsFeint(const glm::vec3& target, int level, uint32_t kick) noexcept
{
    if (level < FEINT_FROM_LEVEL) return false;
    // The top 24 bits fit a float exactly, giving 0 up to but not including 1.
    const float u = float(KickHash(target, kick) >> 40) / float(1u << 24);
    return u < FEINT_SHARE;
}

int SideOf(const glm::vec3& target) noexcept
{
    if (target.x > SIDE_FROM_X) return 1;
    if (target.x < -SIDE_FROM_X) return -1;
    return 0;
}

float Shown(const glm::vec3& target, int level, uint32_t kick) noexcept
{
    if (!std::isfinite(target.x)) return 0.0f;
    int side = SideOf(target);
    // The lowest bit picks a middle target's side, apart from the bits IsFeint used. At level 6, a
    // feint at x = 2 shows -0.375.
    if (IsFeint(target, level, kick)) side = side != 0 ? -side : ((KickHash(target, kick) & 1) ? 1 : -1);
    return float(side) * Strength(level);
}

} // namespace App::Stadium::KickerTell
