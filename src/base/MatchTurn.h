// Whose turn the running match is in, for the counters kept below the match.
// MatchStateLoader implements it.
#pragma once

#include "base/SceneService.h"

#include <cstdint>

namespace App {

class MatchTurn : public Legacy::SceneService<MatchTurn> {
public:
    enum class State : int32_t { Shooter = 0, Keeper = 1, EndRound = 2 };

    [[nodiscard]] virtual State CSM() const noexcept = 0;

protected:
    MatchTurn() = default;
    virtual ~MatchTurn() = default;
};

} // namespace App
