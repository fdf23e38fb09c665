// Group qualification and the stored form of a group.
#include "tournaments/GKGroup.h"

#include "shell/Debug.h"
#include "tournaments/JsonFields.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/TeamShuffle.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace App::Single {

void GKGroup::Qualify(bool isPlayoffAvailable)
{
    Debug::Log(std::string("[Qualify] isPlayoffAvailable=") + (isPlayoffAvailable ? "True" : "False"));

    if (!IsUser) {
        // Groups without the user are decided by lot; their results play no part.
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

void to_json(nlohmann::json& j, const GKGroup& g)
{
    j = nlohmann::json{{"Name", g.Name}, {"TeamIds", g.TeamIds}, {"IsUser", g.IsUser}, {"Teams", g.Teams}};
}

void from_json(const nlohmann::json& j, GKGroup& g)
{
    using JsonFields::Read;
    JsonFields::RequireObject(j, "group");
    Read(j, "Name", g.Name);
    Read(j, "TeamIds", g.TeamIds);
    Read(j, "IsUser", g.IsUser);
    Read(j, "Teams", g.Teams);
}

} // namespace App::Single
