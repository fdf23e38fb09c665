/*
 * Picks the kit colour an opponent wears so that it can be told from the user's, also with
 * red-green colour blindness. OpponentKit tries the team's first kit, then the one from
 * ChangeKitOf, and takes the first that Clash accepts. If both clash, it falls back to a fixed set
 * of colours ranked by SeenDistance.
 */
#include "tournaments/KitColors.h"

#include "common/ColorPool.h"
#include "common/UiColor.h"
#include "engine/core/ColorScience.h"
#include "tournaments/Match.h"

#include <cmath>

namespace App {
namespace {

bool SameKit(const glm::vec4& a, const glm::vec4& b)
{
    constexpr float tolerance = 1e-5f;
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

const glm::vec4 WhiteKit{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

// Both colours go through the same colour-blindness simulation before they are compared in Lab, so
// a red and a green that look alike to such a viewer come out close.
double KitColors::SeenDistance(const glm::vec4& a, const glm::vec4& b)
{
    return engine::DeltaE2000(engine::ToLab(engine::SimulateDeuteranopia(ToUiColor(a))),
                              engine::ToLab(engine::SimulateDeuteranopia(ToUiColor(b))));
}

bool KitColors::Clash(const glm::vec4& a, const glm::vec4& b)
{
    // A distance of exactly CLASH_DELTA_E does not clash.
    return SameKit(a, b) || SeenDistance(a, b) < CLASH_DELTA_E;
}

glm::vec4 KitColors::ChangeKitOf(const Team& team)
{
    if (!team.ChangeColorStr.empty())
        return Match::ParseTeamColor(team.ChangeColorStr);
    // Without a change colour of its own a team changes to white, or to red if white is its first
    // kit.
    return SameKit(Match::ParseTeamColor(team.ColorStr), WhiteKit) ? ColorPool::Ins().TeamColor_RedBold : WhiteKit;
}

glm::vec4 KitColors::OpponentKit(const glm::vec4& user, const Team& opponent)
{
    const glm::vec4 first = Match::ParseTeamColor(opponent.ColorStr);
    if (!Clash(user, first))
        return first;
    const glm::vec4 change = ChangeKitOf(opponent);
    if (!Clash(user, change))
        return change;
    // Both of the team's kits look like the user's: the farthest of the
    // pool's kit colours (white and a near black among them) always stands out.
    const ColorPool& pool = ColorPool::Ins();
    const glm::vec4 candidates[] = {WhiteKit, pool.TeamColor_Gray, pool.TeamColor_RedBold, pool.TeamColor_Blue,
                                    pool.TeamColor_Orange, pool.TeamColor_BlueLight};
    glm::vec4 best = WhiteKit;
    // Below any distance, so the first candidate is taken; on a tie the earlier one stays.
    double bestDistance = -1.0;
    for (const glm::vec4& c : candidates) {
        const double d = SeenDistance(user, c);
        if (d > bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace App
