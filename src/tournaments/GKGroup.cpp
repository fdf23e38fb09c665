// Group qualification and the stored form of a group.
#include "tournaments/GKGroup.h"

#include "base/Debug.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/TeamShuffle.h"

#include <algorithm>

namespace App::Single {

void GKGroup::Qualify(bool isPlayoffAvailable)
{
    Debug::Log(std::string("[Qualify] isPlayoffAvailable=") + (isPlayoffAvailable ? "True" : "False"));

    if (!IsUser) {
        // Groups without the user are decided by lot; their results play no
        // part. A group drawn before a restore keeps its draw, so the teams it
        // sent through stay the ones the schedule showed.
        if (HasDrawnQualification(isPlayoffAvailable))
            return;
        for (const TeamPtr& team : Teams) {
            team->IsQualified = false;
            team->IsPlayoff = false;
        }
        ShuffleTeams(Teams);
        for (size_t i = 0; i < Teams.size() && i < 2; ++i)
            Teams[i]->IsQualified = true;
        if (isPlayoffAvailable && Teams.size() > 2) {
            Teams[2]->IsQualified = true;
            Teams[2]->IsPlayoff = true;
        }
        return;
    }

    Teams = MatchSimulation::SortTeamsByPoint(Teams);
    auto userIt = std::find_if(Teams.begin(), Teams.end(), [](const TeamPtr& t) { return t && t->IsUser; });
    if (userIt == Teams.end()) {
        Debug::LogError("[Qualify] User team is null", this);
        return;
    }
    const TeamPtr user = *userIt;
    auto isAt = [&](size_t index) { return index < Teams.size() && Teams[index]->Id == user->Id; };
    auto qualifyTopTwo = [&]() {
        Debug::Log("[Qualify] User team is in top two", this);
        for (size_t i = 0; i < Teams.size() && i < 2; ++i)
            Teams[i]->IsQualified = true;
    };

    if (isAt(0) || isAt(1)) {
        qualifyTopTwo();
        return;
    }
    Debug::Log("[Qualify] User team is not in top two", this);
    if (isPlayoffAvailable) {
        if (isAt(2)) {
            user->IsPlayoff = true;
            user->IsQualified = true;
        } else {
            Debug::Log("[Qualify] User team is not qualified", this);
        }
        return;
    }
    // Level with the second on points and goal difference is good enough.
    if (isAt(2) && Teams[2]->PointCount() == Teams[1]->PointCount() && Teams[2]->GDCount() == Teams[1]->GDCount()) {
        Debug::Log("[Qualify] Hacking", this);
        std::swap(Teams[1], Teams[2]);
        qualifyTopTwo();
        return;
    }
    Debug::Log("[Qualify] User team is not qualified", this);
}

bool GKGroup::HasDrawnQualification(bool isPlayoffAvailable) const
{
    if (Teams.size() != 4)
        return false;
    for (size_t i = 0; i < Teams.size(); ++i) {
        const bool qualified = i < 2 || (isPlayoffAvailable && i == 2);
        const bool playoff = isPlayoffAvailable && i == 2;
        if (Teams[i]->IsQualified != qualified || Teams[i]->IsPlayoff != playoff)
            return false;
    }
    return true;
}

} // namespace App::Single
