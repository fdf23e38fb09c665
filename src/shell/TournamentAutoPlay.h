// Plays a whole cup or league headless, as the game plays it: the same mode
// manager, tournament managers and updates, with the screen flow's steps
// done in order and every user match simulated. Used by `vantaro sim`,
// the autoplay mode and the tests. Needs a running engine whose world holds
// a ModeManager (Setup creates what is missing).
#pragma once

#include "engine/app/Engine.h"
#include "engine/tasks/Task.h"
#include "tournaments/GKLeague.h"
#include "tournaments/RRLeague.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace App::Single {

class GKManager;

class TournamentAutoPlay {
public:
    // One group's table as it stood when the group stage ended.
    struct GroupTable {
        std::string Name;
        TeamList Teams; // copies, final order
    };

    struct CupOutcome {
        std::shared_ptr<GKLeague> Cup;
        std::string UserTeamId;
        int TeamCount = 0;
        std::vector<GroupTable> Groups;
        TeamPtr Champion;   // null when the user went out
        bool UserWon = false;
        bool Finished = false; // false when a checkpoint stopped the run
    };

    struct LeagueOutcome {
        std::shared_ptr<RRLeague> League;
        std::string UserTeamId;
        int UserPosition = 0;
        bool Finished = false;
    };

    // Asked before each user match (advancing false) and each time the user
    // has gone through and the next stage waits (advancing true); returning
    // false stops the run there, as a player closing the game would.
    using Checkpoint = std::function<bool(bool advancing)>;

    explicit TournamentAutoPlay(engine::Engine& engine);

    // Creates the application manager, the mode manager and the recorder of
    // dialog requests when the world has none.
    void Setup();

    // Starts (or resumes, when it has saved progress) the cup `cupId` with
    // `teamId` as the user's team (empty: the first team of the cup's data).
    // False with `error` set when the cup or team is unknown or the run stalls.
    bool PlayCup(const std::string& cupId, const std::string& teamId, CupOutcome& outcome, std::string& error,
                 const Checkpoint& keepGoing = {});
    bool PlayLeague(const std::string& leagueId, const std::string& teamId, LeagueOutcome& outcome,
                    std::string& error, const Checkpoint& keepGoing = {});

    // Runs a frame task of `owner` to its end; false when it did not end
    // within `maxFrames`.
    bool RunToEnd(engine::Component& owner, engine::Task task, int maxFrames = 100000);

private:
    // The steps of a cup: the cup list in cup mode, and a new cup's set-up
    // with the user's team.
    GKManager* OpenCupList();
    bool SetUpNewCup(GKManager& gk, GKLeague& cup, const std::string& teamId, std::string& error);

    engine::Engine& _engine;
};

} // namespace App::Single
