// Stored form of a league round ("Id", "MS", "M", "IsDone", "ST").
#include "tournaments/RRRound.h"

#include "tournaments/JsonFields.h"

#include <nlohmann/json.hpp>

namespace App::Single {

RRRound::RRRound(int id, std::string matchesString)
    : Id(id)
    , MatchesString(std::move(matchesString))
{
}

void to_json(nlohmann::json& j, const RRRound& r)
{
    j = nlohmann::json{
        {"Id", r.Id}, {"MS", r.MatchesString}, {"M", r.Matches}, {"IsDone", r.IsDone}, {"ST", r.SnapshotTeams},
    };
}

void from_json(const nlohmann::json& j, RRRound& r)
{
    using JsonFields::Read;
    JsonFields::RequireObject(j, "round");
    Read(j, "Id", r.Id);
    Read(j, "MS", r.MatchesString);
    Read(j, "M", r.Matches);
    Read(j, "IsDone", r.IsDone);
    Read(j, "ST", r.SnapshotTeams);
}

} // namespace App::Single
