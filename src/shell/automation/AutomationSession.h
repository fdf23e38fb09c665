// Runs the automation protocol inside the frame loop. Installed as a hook of
// the input phase, it takes command lines from the queue, answers each with
// one JSON line, and paces the commands that span frames (wait, frames,
// waitfor, taps, swipes) by letting the loop run. Headless, an idle session
// blocks for the next line, so game time only passes when a command asks for
// it; in a window it polls, so the window keeps drawing. Owned by RunGame for
// the length of the run.
#pragma once

#include "shell/automation/AutomationCommand.h"
#include "shell/automation/AutomationGame.h"
#include "shell/automation/CommandReader.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace App {

class AutomationSession {
public:
    using LineWriter = std::function<void(const std::string&)>;

    AutomationSession(engine::Engine& engine, AutomationGame& game, std::shared_ptr<CommandQueue> queue,
                      LineWriter writeLine, bool blockWhenIdle);
    ~AutomationSession();
    AutomationSession(const AutomationSession&) = delete;
    AutomationSession& operator=(const AutomationSession&) = delete;

    // Answers a command still running when the game ended the run by itself
    // (the back key on the home screen quits).
    void Finish();

    // Frames a swipe takes from press to release.
    static constexpr int SWIPE_MOVE_FRAMES = 6;
    // Where a swipe starts: the middle of the canvas.
    static constexpr double SWIPE_START_X = 540.0;
    static constexpr double SWIPE_START_Y = 960.0;

private:
    struct Pending {
        enum class Kind { Frames, Wait, WaitFor, Steps, Hold } kind = Kind::Frames;
        int64_t framesLeft = 0;
        double until = 0.0;         // unscaled time
        std::string state;          // waitfor
        bool matchState = false;    // waitfor match:X
        bool renderStats = false;   // renderstats: the frame's figures in the answer
        std::deque<std::function<void()>> steps; // one per frame
        std::function<void()> release;           // hold: run once `until` is reached
    };

    void OnInputPhase();
    // Advances the running command by one frame; true once it has answered.
    bool StepPending();
    void Execute(const std::string& line);
    void Run(const AutomationCommand& command);
    // One handler per verb, kept in the .cpp next to the table that picks them.
    struct Verbs;
    void Answer(const AutomationJson& answer);
    void StartSteps(std::deque<std::function<void()>> steps);
    // Runs `press` now and `release` after `seconds` (0: on the next frame).
    void StartHold(std::function<void()> press, std::function<void()> release, double seconds);
    [[nodiscard]] bool IsReached(const Pending& p);

    engine::Engine& _engine;
    AutomationGame& _game;
    std::shared_ptr<CommandQueue> _queue;
    LineWriter _writeLine;
    bool _blockWhenIdle;
    int _hookId = 0;
    std::optional<Pending> _pending;
    bool _ended = false;
};

} // namespace App
