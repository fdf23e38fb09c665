// The match the user plays next or is playing, and the level of its
// opponent, as the match and the tournament managers see them. AppManager
// holds them for the whole run.
#pragma once

#include "base/SceneService.h"

#include <cstdint>
#include <memory>

namespace App {

class Match;

class MatchSession : public Legacy::SceneService<MatchSession> {
public:
    // Level (1..7) of the opponent of the match being played.
    int32_t OppoLevel = 0;
    // The match the user plays next or is playing; its teams are shared with
    // the tournament's groups or table.
    std::shared_ptr<Match> CurMatch;

protected:
    MatchSession() = default;
    virtual ~MatchSession() = default;
};

} // namespace App
