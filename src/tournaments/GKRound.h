// One round of a cup: its id from the round data and, once drawn, its
// matches. Owned by its GKLeague; the match list is shared with the cup
// manager's current matches.
#pragma once

#include "tournaments/Match.h"

#include <memory>

namespace App::Single {

class GKRound {
public:
    int Id = 0;
    std::shared_ptr<MatchList> Matches; // null until the round is drawn
    bool IsDone = false;
};

} // namespace App::Single
