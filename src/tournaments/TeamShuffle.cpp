// Durstenfeld's Fisher-Yates on the global generator.
#include "tournaments/TeamShuffle.h"

#include "engine/core/Random.h"

#include <utility>

namespace App::Single {

void ShuffleTeams(TeamList& teams)
{
    for (int n = static_cast<int>(teams.size()); n > 1;) {
        int k = engine::Random::Range(0, n);
        --n;
        std::swap(teams[static_cast<size_t>(k)], teams[static_cast<size_t>(n)]);
    }
}

} // namespace App::Single
