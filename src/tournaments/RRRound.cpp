// Stored form of a league round ("Id", "MS", "M", "IsDone", "ST").
#include "tournaments/RRRound.h"


namespace App::Single {

RRRound::RRRound(int id, std::string matchesString)
    : Id(id)
    , MatchesString(std::move(matchesString))
{
}

} // namespace App::Single
