// Stored form of a league round ("Id", "MS", "M", "IsDone", "ST").
#include "tournaments/RRRound.h"

#include <sstream>

namespace App::Single {

RRRound::RRRound(int id, std::string matchesString)
    : Id(id)
    , MatchesString(std::move(matchesString))
{
}

std::vector<std::string> RRRound::Pairs() const
{
    std::vector<std::string> pairs;
    std::istringstream in(MatchesString);
    for (std::string pair; in >> pair;)
        pairs.push_back(pair);
    return pairs;
}

} // namespace App::Single
