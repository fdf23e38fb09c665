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

// The names `waitfor` accepts, compared exactly with what the game's ScreenState() returns.
// Checking them up front makes a misspelt name fail at once instead of running into the timeout.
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
    // About 0.7071, so diagonals also have length 1: a 300 pixel swipe up-right moves about 212
    // right and 212 up, not 300 each way.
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

// The hook captures `this`, so the session must stay at one address while it is registered. The
// engine and game are held by reference and must outlive the session.
AutomationSession::AutomationSession(engine::Engine& engine, AutomationGame& game, std::shared_ptr<CommandQueue> queue,
                                     LineWriter writeLine, bool blockWhenIdle)
    : _engine(engine), _game(game), _queue(std::move(queue)), _writeLine(std::move(writeLine)),
      _blockWhenIdle(blockWhenIdle)
{
    _hookId = _engine.AddHook(engine::FramePhase::Input, [this] { OnInputPhase(); });
}

// Once the session is gone the hook would call into a dead object, so it is removed here.
AutomationSession::~AutomationSession()
{
    _engine.RemoveHook(_hookId);
}

// Gives a command still in progress its answer, so whoever sent it isn't left waiting, and writes
// nothing when none is pending. Setting _ended makes later input phases return at once.
void AutomationSession::Finish()
{
    if (_pending) {
        _pending.reset();
        Answer(AutomationAnswer::Ok({{"quit", true}}));
    }
    _ended = true;
}

// ToLine adds no newline, so the writer receives the bare text of one answer.
void AutomationSession::Answer(const AutomationJson& answer)
{
    _writeLine(AutomationAnswer::ToLine(answer));
}

void AutomationSession::OnInputPhase()
{
    if (_ended)
        return;
    // A command spanning frames holds back the lines behind it. When StepPending returns true it
    // has answered, and the next line can run in this same phase.
    if (_pending && !StepPending())
        return;
    // Commands that need no frame are answered in a row; the first one that
    // spans frames lets the loop go on.
    while (!_pending && !_ended && !_engine.IsQuitRequested()) {
        std::optional<std::string> line;
        if (_blockWhenIdle) {
            // Holds the input phase, and with it the frame, until a line arrives or the queue is
            // finished. The wait is cut into 500 ms slices so that IsFinished is looked at again
            // even if no line comes.
            while (!line && !_queue->IsFinished())
                line = _queue->WaitPop(std::chrono::milliseconds(500));
        } else {
            line = _queue->TryPop();
        }
        // A blocking session gets here only when the queue is finished. A polling one also gets
        // here when no line has come yet; it then returns and tries again in the next input phase.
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

// Takes the Pending as an argument rather than reading _pending, so WaitFor can test a wait it
// hasn't stored yet.
bool AutomationSession::IsReached(const Pending& p)
{
    // A screen state counts once its screen is up, so the next command can use it.
    if (p.matchState)
        return _game.MatchState() == p.state;
    return _game.ScreenState() == p.state && _game.IsScreenReady();
}

// Advances the pending command by one input phase. False means it needs more frames; true means it
// has been answered and _pending is empty. `p` refers into _pending, so nothing may read it after
// the reset.
bool AutomationSession::StepPending()
{
    Pending& p = *_pending;
    switch (p.kind) {
    case Pending::Kind::Frames:
        // Counts the phases after the one that started the command: with 3 frames the count goes
        // 2, 1, 0 and the third phase answers.
        if (--p.framesLeft > 0)
            return false;
        break;
    case Pending::Kind::Wait:
        // The small tolerance keeps floating-point rounding in the sum from costing an extra frame
        // when the time is just reached.
        if (engine::Time::UnscaledTime() + 1e-9 < p.until)
            return false;
        break;
    case Pending::Kind::WaitFor: {
        // Tested before the clock, so a state that appears in the very phase the time runs out
        // still counts as reached.
        if (IsReached(p))
            break;
        if (engine::Time::UnscaledTime() + 1e-9 < p.until)
            return false;
        // Built before the reset because it reads p.state. A match wait gets its prefix back, as
        // in "timeout waiting for match:Keeper".
        std::string error = "timeout waiting for " + std::string(p.matchState ? "match:" : "") + p.state;
        _pending.reset();
        Answer(AutomationAnswer::Fail(error, {{"screen", _game.ScreenState()}}));
        return true;
    }
    case Pending::Kind::Hold: {
        if (engine::Time::UnscaledTime() + 1e-9 < p.until)
            return false;
        // Let go, and answer a frame later, once the game has seen it.
        auto release = std::move(p.release);
        // Carries on as a Steps command with one empty step: the next phase removes that step, and
        // the one after finds the list empty and answers.
        p.kind = Pending::Kind::Steps;
        p.steps = {[] {}};
        release();
        return false;
    }
    case Pending::Kind::Steps:
        if (!p.steps.empty()) {
            // The step is taken off the list before it runs, so each runs once, one per input
            // phase.
            auto step = std::move(p.steps.front());
            p.steps.pop_front();
            step();
            return false;
        }
        break;
    }
    AutomationJson fields = {{"screen", _game.ScreenState()}};
    // Read here, after the counted frame has been drawn, and before the reset clears the flag.
    if (p.renderStats)
        fields["render"] = _game.RenderStats();
    _pending.reset();
    Answer(AutomationAnswer::Ok(fields));
    return true;
}

void AutomationSession::Execute(const std::string& line)
{
    AutomationParseResult parsed = ParseAutomationCommand(line);
    // A blank line gets no answer, and the loop in OnInputPhase moves straight on to the next
    // line.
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
        // Drops whatever the command had begun, such as steps whose first call threw, so it isn't
        // stepped and answered again later.
        _pending.reset();
        Answer(AutomationAnswer::Fail(std::string("internal error: ") + e.what()));
    }
}

// `steps` must hold at least one entry, since front() is undefined on an empty deque. For a tap
// begun in phase N, Down goes out in N, Up in N+1, the empty step runs in N+2 and the answer is
// written in N+3.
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

void AutomationSession::StartHold(std::function<void()> press, std::function<void()> release, double seconds)
{
    // With no hold time, press and release become two steps on consecutive input phases. Otherwise
    // the release waits for the clock, which is first checked in the next phase, so even a tiny
    // hold spans two phases.
    if (seconds <= 0.0) {
        StartSteps({std::move(press), std::move(release)});
        return;
    }
    Pending p;
    p.kind = Pending::Kind::Hold;
    p.until = engine::Time::UnscaledTime() + seconds;
    p.release = std::move(release);
    _pending = std::move(p);
    press();
}

// One handler per kind of command. A handler either answers at once or sets _pending, directly or
// through StartSteps and StartHold, and leaves the answer to StepPending. Being nested gives the
// handlers access to the session's private members.
struct AutomationSession::Verbs {
    using Handler = void (*)(AutomationSession&, const AutomationCommand&);
    // Dispatch uses only `run`; `verb` is there so EveryVerbInOrder can check the row's position.
    struct Entry {
        AutomationVerb verb;
        Handler run;
    };

    static void State(AutomationSession& s, const AutomationCommand&) { s.Answer(AutomationAnswer::Ok(s._game.State())); }

    static void Dump(AutomationSession& s, const AutomationCommand&) { s.Answer(AutomationAnswer::Ok(s._game.Dump())); }

    // A tap is a press on one frame and a release on the next.
    static void TapAt(AutomationSession& s, const TapTarget& t)
    {
        // The target is looked up once, so the release goes to the same point as the press even if
        // the UI moves in between.
        if (!t.found) {
            s.Answer(AutomationAnswer::Fail(t.error));
            return;
        }
        // The steps run after this function has returned. Capturing `game` by reference is fine
        // because it names the session's game object, not a local; the coordinates are locals and
        // are copied.
        AutomationGame& game = s._game;
        double x = t.x, y = t.y;
        s.StartSteps({[&game, x, y] { game.InjectPointer(PointerPhase::Down, x, y); },
                      [&game, x, y] { game.InjectPointer(PointerPhase::Up, x, y); }});
    }

    static void Tap(AutomationSession& s, const AutomationCommand& c) { TapAt(s, s._game.FindTapTarget(c.text)); }

    static void TapText(AutomationSession& s, const AutomationCommand& c)
    {
        TapAt(s, s._game.FindTapTargetByText(c.text));
    }

    // press, drag and release: one pointer event.
    static void Pointer(AutomationSession& s, const AutomationCommand& c)
    {
        // Each command sends just its own event, so after `press` the pointer stays down until a
        // later `release`, with any number of `drag` commands between them.
        PointerPhase phase = c.verb == AutomationVerb::Press  ? PointerPhase::Down
                             : c.verb == AutomationVerb::Drag ? PointerPhase::Move
                                                              : PointerPhase::Up;
        AutomationGame& game = s._game;
        double x = c.x, y = c.y;
        s.StartSteps({[&game, phase, x, y] { game.InjectPointer(phase, x, y); }});
    }

    static void Swipe(AutomationSession& s, const AutomationCommand& c)
    {
        double dx = 0, dy = 0;
        DirectionVector(c.direction, dx, dy);
        const double x0 = SWIPE_START_X, y0 = SWIPE_START_Y, len = c.length;
        AutomationGame& game = s._game;
        std::deque<std::function<void()>> steps;
        steps.push_back([&game, x0, y0] { game.InjectPointer(PointerPhase::Down, x0, y0); });
        for (int i = 1; i <= SWIPE_MOVE_FRAMES; ++i) {
            // `len` is a double, so the division keeps fractions. At the last i, f equals len,
            // which puts the final move on the point where the pointer is then released.
            double f = len * i / SWIPE_MOVE_FRAMES;
            steps.push_back([&game, x = x0 + dx * f, y = y0 + dy * f] { game.InjectPointer(PointerPhase::Move, x, y); });
        }
        steps.push_back([&game, x = x0 + dx * len, y = y0 + dy * len] { game.InjectPointer(PointerPhase::Up, x, y); });
        s.StartSteps(std::move(steps));
    }

    // A key or pad button: down now, up after the hold (or on the next frame).
    static void Key(AutomationSession& s, const AutomationCommand& c)
    {
        AutomationGame& game = s._game;
        const auto key = AutomationKeyNamed(c.text);
        // ParseKey has already checked the name with the same lookup, so this only catches a
        // command that wasn't built by the parser.
        if (!key) {
            s.Answer(AutomationAnswer::Fail("unknown key '" + c.text + "'"));
            return;
        }
        s.StartHold([&game, k = *key] { game.InjectKey(k, true); }, [&game, k = *key] { game.InjectKey(k, false); },
                    c.seconds);
    }

    static void Pad(AutomationSession& s, const AutomationCommand& c)
    {
        AutomationGame& game = s._game;
        const auto in = AutomationPadNamed(c.text);
        if (!in) {
            s.Answer(AutomationAnswer::Fail("unknown pad button '" + c.text + "'"));
            return;
        }
        // An empty `button` means a stick push, which is let go by centring the stick at 0, 0.
        if (in->button)
            s.StartHold([&game, b = *in->button] { game.InjectPadButton(b, true); },
                        [&game, b = *in->button] { game.InjectPadButton(b, false); }, c.seconds);
        else
            s.StartHold([&game, x = in->stickX, y = in->stickY] { game.InjectStick(x, y); },
                        [&game] { game.InjectStick(0.f, 0.f); }, c.seconds);
    }

    static void Wait(AutomationSession& s, const AutomationCommand& c)
    {
        // Answered without letting a frame pass, and without the "screen" member that a finished
        // wait carries.
        if (c.seconds <= 0.0) {
            s.Answer(AutomationAnswer::Ok());
            return;
        }
        Pending p;
        p.kind = Pending::Kind::Wait;
        p.until = engine::Time::UnscaledTime() + c.seconds;
        s._pending = std::move(p);
    }

    static void Frames(AutomationSession& s, const AutomationCommand& c)
    {
        // Needs its own branch: StepPending would answer a count of 0 only in the next phase,
        // after a frame had gone by.
        if (c.frames == 0) {
            s.Answer(AutomationAnswer::Ok());
            return;
        }
        Pending p;
        p.kind = Pending::Kind::Frames;
        p.framesLeft = c.frames;
        s._pending = std::move(p);
    }

    static void WaitFor(AutomationSession& s, const AutomationCommand& c)
    {
        Pending p;
        p.kind = Pending::Kind::WaitFor;
        std::string_view name = c.text;
        if (name.starts_with("match:")) {
            p.matchState = true;
            // Six is the length of "match:". Only the view is shortened; c.text keeps the prefix.
            name.remove_prefix(6);
            if (!Contains(kMatchStates, name)) {
                s.Answer(AutomationAnswer::Fail("unknown match state '" + std::string(name) + "'"));
                return;
            }
        } else if (!Contains(kScreenStates, name)) {
            s.Answer(AutomationAnswer::Fail("unknown screen state '" + std::string(name) + "'"));
            return;
        }
        p.state = std::string(name);
        p.until = engine::Time::UnscaledTime() + c.seconds;
        // A state already reached is answered in this phase. Otherwise, even with S at 0,
        // StepPending tests once more in the next phase before it reports a timeout.
        if (s.IsReached(p)) {
            s.Answer(AutomationAnswer::Ok({{"screen", s._game.ScreenState()}}));
            return;
        }
        s._pending = std::move(p);
    }

    static void PrefGet(AutomationSession& s, const AutomationCommand& c)
    {
        auto value = s._game.PrefGet(c.text);
        AutomationJson fields = AutomationJson::object();
        // Null marks a missing preference, which keeps it apart from one that holds an empty
        // string.
        fields["value"] = value ? AutomationJson(*value) : AutomationJson(nullptr);
        s.Answer(AutomationAnswer::Ok(fields));
    }

    // Commands that answer a game call's result: ok with its fields, or its error.
    static void AnswerResult(AutomationSession& s, const std::string& error, const AutomationJson& fields = nullptr)
    {
        // Success is judged by the error text alone; when there is one, the fields are dropped.
        s.Answer(error.empty() ? AutomationAnswer::Ok(fields) : AutomationAnswer::Fail(error));
    }

    static void PrefSet(AutomationSession& s, const AutomationCommand& c)
    {
        AnswerResult(s, s._game.PrefSet(c.text, c.value));
    }

    static void Find(AutomationSession& s, const AutomationCommand& c)
    {
        std::string error;
        AutomationJson fields = s._game.Find(c.text, error);
        AnswerResult(s, error, fields);
    }

    static void Project(AutomationSession& s, const AutomationCommand& c)
    {
        std::string error;
        AutomationJson fields = s._game.Project(c.x, c.y, c.z, error);
        AnswerResult(s, error, fields);
    }

    static void Screenshot(AutomationSession& s, const AutomationCommand& c)
    {
        AnswerResult(s, s._game.Screenshot(c.text));
    }

    static void LayerCheck(AutomationSession& s, const AutomationCommand& c)
    {
        std::string error;
        AutomationJson fields = s._game.LayerCheck(c.text, error);
        AnswerResult(s, error, fields);
    }

    // The next frame is drawn with its pixels counted, then answered.
    static void RenderStats(AutomationSession& s, const AutomationCommand&)
    {
        if (!s._game.CountPixelsNextFrame()) {
            s.Answer(AutomationAnswer::Fail("render stats need a window whose driver counts pixels"));
            return;
        }
        Pending p;
        p.kind = Pending::Kind::Frames;
        // One frame is enough: counting was requested in this input phase, the frame is then
        // drawn, and the next phase reads its figures.
        p.framesLeft = 1;
        p.renderStats = true;
        s._pending = std::move(p);
    }

    static void Quit(AutomationSession& s, const AutomationCommand&)
    {
        s.Answer(AutomationAnswer::Ok());
        // Ends the loop in OnInputPhase, so lines queued behind `quit` are not run.
        s._ended = true;
        s._engine.Quit(0);
    }

    // In the order of AutomationVerb, so a verb is its own index.
    static constexpr Entry kTable[] = {
        {AutomationVerb::State, State},
        {AutomationVerb::Dump, Dump},
        {AutomationVerb::Tap, Tap},
        {AutomationVerb::TapText, TapText},
        {AutomationVerb::Press, Pointer},
        {AutomationVerb::Drag, Pointer},
        {AutomationVerb::Release, Pointer},
        {AutomationVerb::Swipe, Swipe},
        {AutomationVerb::Key, Key},
        {AutomationVerb::Pad, Pad},
        {AutomationVerb::Wait, Wait},
        {AutomationVerb::Frames, Frames},
        {AutomationVerb::WaitFor, WaitFor},
        {AutomationVerb::PrefGet, PrefGet},
        {AutomationVerb::PrefSet, PrefSet},
        {AutomationVerb::Find, Find},
        {AutomationVerb::Project, Project},
        {AutomationVerb::Screenshot, Screenshot},
        {AutomationVerb::RenderStats, RenderStats},
        {AutomationVerb::LayerCheck, LayerCheck},
        {AutomationVerb::Quit, Quit},
    };

    // Catches a missing, extra or misplaced row at compile time, since Run indexes the table
    // without looking at `verb`.
    static constexpr bool EveryVerbInOrder()
    {
        if (std::size(kTable) != AutomationVerbCount)
            return false;
        for (size_t i = 0; i < std::size(kTable); ++i)
            if (static_cast<size_t>(kTable[i].verb) != i)
                return false;
        return true;
    }
};

void AutomationSession::Run(const AutomationCommand& c)
{
    // Checked here rather than inside Verbs because a constexpr member function can't be evaluated
    // at compile time until its class is complete.
    static_assert(Verbs::EveryVerbInOrder(), "every automation verb needs its handler, in enum order");
    Verbs::kTable[static_cast<size_t>(c.verb)].run(*this, c);
}

} // namespace App
