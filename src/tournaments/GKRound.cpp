// Stored form of a cup round ("Id", "M", "IsDone").
#include "tournaments/GKRound.h"

#include "tournaments/JsonFields.h"

#include <nlohmann/json.hpp>

namespace App::Single {

// An undrawn round is stored with "M" as null, so it reads back as a null list and not an empty
// one.
void to_json(nlohmann::json& j, const GKRound& r)
{
    j = nlohmann::json{{"Id", r.Id}, {"M", nullptr}, {"IsDone", r.IsDone}};
    if (r.Matches)
        j["M"] = *r.Matches;
}

void from_json(const nlohmann::json& j, GKRound& r)
{
    using JsonFields::Read;
    JsonFields::RequireObject(j, "round");
    Read(j, "Id", r.Id);
    Read(j, "IsDone", r.IsDone);
    // Cleared first, so an absent or null "M" leaves the round undrawn even if it held matches
    // before.
    r.Matches.reset();
    auto it = j.find("M");
    if (it != j.end() && !it->is_null()) {
        MatchList matches;
        Read(j, "M", matches);
        r.Matches = std::make_shared<MatchList>(std::move(matches));
    }
}

} // namespace App::Single
