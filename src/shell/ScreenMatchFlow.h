// The screen flow's side of the match: the end of a match switches the
// screen state, a skipped match is simulated from the teams' levels, the
// transition cover and input blocker are the overlay's, and a draw is allowed
// when the current match may end level. Installed by the "Stadium" scene.
#pragma once

#include "match/MatchFlow.h"

namespace App {

class ScreenMatchFlow : public MatchFlow {
public:
    void EndMatch() override;
    void SimulateMatch(Match& match) override;
    [[nodiscard]] engine::Task IEDoFade(bool isIn) override;
    void Lock() override;
    void Unlock() override;
    [[nodiscard]] bool IsLocked() const override;
    [[nodiscard]] bool IsDrawAllowed() const override;
};

} // namespace App
