// Fuzzes a saved cup as the store hands it back: the text is refused or
// becomes a cup the manager can play on (draw, simulate, qualify), and what
// the game then writes back reads again, so no save turns into lost progress.
#include "support/FuzzQuiet.h"
#include "tournaments/GKLeague.h"
#include "tournaments/MatchSimulation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using App::Single::GKLeague;
    fuzz_support::QuietRun();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto cup = GKLeague::ParseSave(text, error);
    if (!cup)
        return 0;

    cup->RelinkMatchTeams();
    (void)cup->GetTeams();
    (void)cup->GetUserGroup();
    (void)cup->GetGroupMatchesByRound();
    (void)cup->FinishedRoundCount();
    (void)cup->IsDone();

    // What a resumed cup goes through: the round's matches (drawn when
    // missing), every open one simulated, the groups decided.
    auto matches = cup->GetCurMatches();
    for (const auto& match : *matches)
        if (match && !match->IsDone)
            App::MatchSimulation::SimulateMatch(match.get());
    for (auto& group : cup->Groups)
        group.Qualify(cup->CanPlayoffs);

    const std::string saved = cup->Serialize();
    if (!GKLeague::ParseSave(saved, error))
        std::abort(); // the game could not read its own save
    return 0;
}
