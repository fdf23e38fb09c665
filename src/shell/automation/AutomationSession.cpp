// The automation session's command loop.
#include "shell/automation/AutomationSession.h"

#include "base/Debug.h"
#include "engine/app/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace App {
namespace {

constexpr std::array<std::string_view, 10> kScreenStates{
    "Preload", "Home", "Leagues", "Teams", "GKSchedule", "GKCustomLeague", "RRSchedule", "RRCustomLeague", "Match", "Endmatch"};
constexpr std::array<std::string_view, 3> kMatchStates{"Shooter", "Keeper", "EndRound"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Unit vector of a swipe direction on the canvas (y down).
void DirectionVector(SwipeDirection d, double& dx, double& dy)
{
    const double k = 1.0 / std::sqrt(2.0);
    switch (d) {
    case SwipeDirection::Left: dx = -1; dy = 0; break;
    case SwipeDirection::Right: dx = 1; dy = 0; break;
    case SwipeDirection::Up: dx = 0; dy = -1; break;
    case SwipeDirection::Down: dx = 0; dy = 1; break;
    case SwipeDirection::UpLeft: dx = -k; dy = -k; break;
    case SwipeDirection::UpRight: dx = k; dy = -k; break;
    case SwipeDirection::DownLeft: dx = -k; dy = k; break;
    case SwipeDirection::DownRight: dx = k; dy = k; break;
    }
}

} // namespace

AutomationSession::AutomationSession(engine::Engine& engine, AutomationGame& game, std::shared_ptr<CommandQueue> queue,
                                     LineWriter writeLine, bool blockWhenIdle)
    : _engine(engine), _game(game), _queue(std::move(queue)), _writeLine(std::move(writeLine)),
      _blockWhenIdle(blockWhenIdle)
{
    _hookId = _engine.AddHook(engine::FramePhase::Input, [this] { OnInputPhase(); });
}

AutomationSession::~AutomationSession()
{
    _engine.RemoveHook(_hookId);
}

void AutomationSession::Finish()
{
    if (_pending) {
        _pending.reset();
        Answer(AutomationAnswer::Ok({{"quit", true}}));
    }
    _ended = true;
}

void AutomationSession::Answer(const AutomationJson& answer)
{
    _writeLine(AutomationAnswer::ToLine(answer));
}

void AutomationSession::OnInputPhase()
{
    if (_ended)
        return;
    if (_pending && !StepPending())
        return;
    // Commands that need no frame are answered in a row; the first one that
    // spans frames lets the loop go on.
    while (!_pending && !_ended && !_engine.IsQuitRequested()) {
        std::optional<std::string> line;
        if (_blockWhenIdle) {
            while (!line && !_queue->IsFinished())
                line = _queue->WaitPop(std::chrono::milliseconds(500));
        } else {
            line = _queue->TryPop();
        }
        if (!line) {
            if (_queue->IsFinished()) {
                // End of input quits like `quit`.
                Debug::Log("[AutomationSession] End of input");
                _ended = true;
                _engine.Quit(0);
            }
            return;
        }
        Execute(*line);
    }
}

bool AutomationSession::IsReached(const Pending& p)
{
    // A screen state counts once its screen is up, so the next command can use it.
    if (p.matchState)
        return _game.MatchState() == p.state;
    return _game.ScreenState() == p.state && _game.IsScreenReady();
}

bool AutomationSession::StepPending()
{
    Pending& p = *_pending;
    switch (p.kind) {
    case Pending::Kind::Frames:
        if (--p.framesLeft > 0)
            return false;
        break;
    case Pending::Kind::Wait:
        if (engine::Time::UnscaledTime() + 1e-9 < p.until)
            return false;
        break;
    case Pending::Kind::WaitFor: {
        if (IsReached(p))
            break;
        if (engine::Time::UnscaledTime() + 1e-9 < p.until)
            return false;
        std::string error = "timeout waiting for " + std::string(p.matchState ? "match:" : "") + p.state;
        _pending.reset();
        Answer(AutomationAnswer::Fail(error, {{"screen", _game.ScreenState()}}));
        return true;
    }
    case Pending::Kind::Steps:
        if (!p.steps.empty()) {
            auto step = std::move(p.steps.front());
            p.steps.pop_front();
            step();
            return false;
        }
        break;
    }
    _pending.reset();
    Answer(AutomationAnswer::Ok({{"screen", _game.ScreenState()}}));
    return true;
}

void AutomationSession::Execute(const std::string& line)
{
    AutomationParseResult parsed = ParseAutomationCommand(line);
    if (parsed.blank)
        return;
    if (!parsed.command) {
        Answer(AutomationAnswer::Fail(parsed.error));
        return;
    }
    try {
        Run(*parsed.command);
    } catch (const std::exception& e) {
        // A command must never take the run down with it.
        Debug::LogError(std::string("[AutomationSession] [Run] ") + e.what());
        _pending.reset();
        Answer(AutomationAnswer::Fail(std::string("internal error: ") + e.what()));
    }
}

void AutomationSession::StartSteps(std::deque<std::function<void()>> steps)
{
    Pending p;
    p.kind = Pending::Kind::Steps;
    // The first step runs now; one frame passes after the last before the
    // answer, so the game has seen every event.
    auto first = std::move(steps.front());
    steps.pop_front();
    steps.push_back([] {});
    p.steps = std::move(steps);
    _pending = std::move(p);
    first();
}

void AutomationSession::Run(const AutomationCommand& c)
{
    switch (c.verb) {
    case AutomationVerb::State:
        Answer(AutomationAnswer::Ok(_game.State()));
        return;
    case AutomationVerb::Dump:
        Answer(AutomationAnswer::Ok(_game.Dump()));
        return;
    case AutomationVerb::Tap:
    case AutomationVerb::TapText: {
        TapTarget t = c.verb == AutomationVerb::Tap ? _game.FindTapTarget(c.text) : _game.FindTapTargetByText(c.text);
        if (!t.found) {
            Answer(AutomationAnswer::Fail(t.error));
            return;
        }
        double x = t.x, y = t.y;
        StartSteps({[this, x, y] { _game.InjectPointer(PointerPhase::Down, x, y); },
                    [this, x, y] { _game.InjectPointer(PointerPhase::Up, x, y); }});
        return;
    }
    case AutomationVerb::Press:
    case AutomationVerb::Drag:
    case AutomationVerb::Release: {
        PointerPhase phase = c.verb == AutomationVerb::Press  ? PointerPhase::Down
                             : c.verb == AutomationVerb::Drag ? PointerPhase::Move
                                                              : PointerPhase::Up;
        double x = c.x, y = c.y;
        StartSteps({[this, phase, x, y] { _game.InjectPointer(phase, x, y); }});
        return;
    }
    case AutomationVerb::Swipe: {
        double dx = 0, dy = 0;
        DirectionVector(c.direction, dx, dy);
        const double x0 = SWIPE_START_X, y0 = SWIPE_START_Y, len = c.length;
        std::deque<std::function<void()>> steps;
        steps.push_back([this, x0, y0] { _game.InjectPointer(PointerPhase::Down, x0, y0); });
        for (int i = 1; i <= SWIPE_MOVE_FRAMES; ++i) {
            double f = len * i / SWIPE_MOVE_FRAMES;
            steps.push_back([this, x = x0 + dx * f, y = y0 + dy * f] { _game.InjectPointer(PointerPhase::Move, x, y); });
        }
        steps.push_back([this, x = x0 + dx * len, y = y0 + dy * len] { _game.InjectPointer(PointerPhase::Up, x, y); });
        StartSteps(std::move(steps));
        return;
    }
    case AutomationVerb::Key:
        StartSteps({[this] { _game.InjectBackKey(); }});
        return;
    case AutomationVerb::Wait: {
        if (c.seconds <= 0.0) {
            Answer(AutomationAnswer::Ok());
            return;
        }
        Pending p;
        p.kind = Pending::Kind::Wait;
        p.until = engine::Time::UnscaledTime() + c.seconds;
        _pending = std::move(p);
        return;
    }
    case AutomationVerb::Frames: {
        if (c.frames == 0) {
            Answer(AutomationAnswer::Ok());
            return;
        }
        Pending p;
        p.kind = Pending::Kind::Frames;
        p.framesLeft = c.frames;
        _pending = std::move(p);
        return;
    }
    case AutomationVerb::WaitFor: {
        Pending p;
        p.kind = Pending::Kind::WaitFor;
        std::string_view name = c.text;
        if (name.starts_with("match:")) {
            p.matchState = true;
            name.remove_prefix(6);
            if (!Contains(kMatchStates, name)) {
                Answer(AutomationAnswer::Fail("unknown match state '" + std::string(name) + "'"));
                return;
            }
        } else if (!Contains(kScreenStates, name)) {
            Answer(AutomationAnswer::Fail("unknown screen state '" + std::string(name) + "'"));
            return;
        }
        p.state = std::string(name);
        p.until = engine::Time::UnscaledTime() + c.seconds;
        if (IsReached(p)) {
            Answer(AutomationAnswer::Ok({{"screen", _game.ScreenState()}}));
            return;
        }
        _pending = std::move(p);
        return;
    }
    case AutomationVerb::PrefGet: {
        auto value = _game.PrefGet(c.text);
        AutomationJson fields = AutomationJson::object();
        fields["value"] = value ? AutomationJson(*value) : AutomationJson(nullptr);
        Answer(AutomationAnswer::Ok(fields));
        return;
    }
    case AutomationVerb::PrefSet: {
        std::string error = _game.PrefSet(c.text, c.value);
        Answer(error.empty() ? AutomationAnswer::Ok() : AutomationAnswer::Fail(error));
        return;
    }
    case AutomationVerb::Find:
    case AutomationVerb::Project: {
        std::string error;
        AutomationJson fields = c.verb == AutomationVerb::Find ? _game.Find(c.text, error)
                                                               : _game.Project(c.x, c.y, c.z, error);
        Answer(error.empty() ? AutomationAnswer::Ok(fields) : AutomationAnswer::Fail(error));
        return;
    }
    case AutomationVerb::Screenshot: {
        std::string error = _game.Screenshot(c.text);
        Answer(error.empty() ? AutomationAnswer::Ok() : AutomationAnswer::Fail(error));
        return;
    }
    case AutomationVerb::Quit:
        Answer(AutomationAnswer::Ok());
        _ended = true;
        _engine.Quit(0);
        return;
    }
}

} // namespace App
