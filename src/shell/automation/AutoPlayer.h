// `--autoplay N`: plays N tournaments from the home screen as a user would,
// by tapping the real buttons through the UI (random mode, tournament and
// team, yes to every question, the next button until the tournament is
// over), with every user match simulated. One JSON line per finished
// tournament, or, for a demo, a few lines a person reads. Owned by RunGame;
// acts in the frame's input phase.
#pragma once

#include "shell/automation/DemoSummary.h"
#include "shell/automation/GameAutomation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace App {

class AutoPlayer {
public:
    using LineWriter = std::function<void(const std::string&)>;
    enum class Output { JsonLines, Summary };

    AutoPlayer(engine::Engine& engine, GameAutomation& game, int tournaments, LineWriter writeLine,
               Output output = Output::JsonLines);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Frames between two actions, so every slide and fade can finish.
    static constexpr int ACTION_INTERVAL_FRAMES = 6;
    // A tournament data file missing or damaged stops the run at once with
    // CANNOT_PLAY_EXIT_STATUS and a line naming the file. As a last resort,
    // a screen that finds nothing to pick (no tournament, no team) for
    // STUCK_FRAMES stops it the same way rather than spin for ever.
    static constexpr int STUCK_FRAMES = 60 * 60;
    static constexpr int CANNOT_PLAY_EXIT_STATUS = 3;

private:
    void OnInputPhase();
    void Act();
    void RememberCup();
    void RememberMatch();
    // Presses and releases over `object` when a finger could reach it.
    bool Tap(engine::GameObject* object);
    void Report();
    // Counts a frame without progress; quits once the run is stuck.
    void WatchProgress();
    // Quits when the tournament data is missing or damaged; true then.
    bool StopOnDataFault();

    engine::Engine& _engine;
    GameAutomation& _game;
    int _left;
    LineWriter _writeLine;
    int _hookId = 0;
    int _cooldown = 0;
    bool _releasePending = false;
    double _releaseX = 0, _releaseY = 0;
    bool _reported = false;   // the finished tournament on screen was reported
    int _coinsAtStart = 0;
    // The cup's user team and size as last seen in play: a finished cup's
    // groups are emptied when its schedule shows the end.
    std::string _cupTeam;
    std::string _cupTeamName;
    int _cupTeamCount = 0;
    std::string _mode;
    int _framesWithoutProgress = 0;
    std::string _stuckReason; // what the last action found missing
    bool _dataChecked = false;
    bool _stopped = false;
    Output _output;
    std::vector<DemoSummary::MatchLine> _matches; // the user's, in this tournament
    std::shared_ptr<const void> _lastMatch;      // the one last recorded (kept, so no other takes its address)
};

} // namespace App
