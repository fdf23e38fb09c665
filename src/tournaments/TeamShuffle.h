// The uniform in-place shuffle behind the random draws of the tournaments.
#pragma once

#include "tournaments/Team.h"

namespace App::Single {

void ShuffleTeams(TeamList& teams);

} // namespace App::Single
