// The frame loop in its fixed order.
#include "engine/app/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
// The engine made last. It isn't owned here: the constructor sets it and the destructor clears it.
Engine* g_engine = nullptr;

Engine::FrameLoop& PlatformFrameLoop()
{
    static Engine::FrameLoop loop;
    return loop;
}
}

Engine::Engine(std::unique_ptr<Clock> clock) : _clock(std::move(clock)), _world(std::make_unique<World>())
{
    // Counts from 1, so serial 0 belongs to no engine and can stand for "none yet" in a caller's
    // cache.
    static uint64_t serials = 0;
    _serial = ++serials;
    if (!_clock)
        _clock = std::make_unique<RealClock>();
    g_engine = this;
    _world->SetEngine(this);
    // Added before a caller can add its own, so tweens are updated ahead of the other Tween hooks.
    AddHook(FramePhase::Tween, [] { TweenManager::Update(); });
}

// The order matters: tweens go first, while the world they may act on still exists, and `g_engine`
// is cleared last, so code run by the world's teardown can still reach Current(). The test keeps
// an older engine from clearing the pointer of a newer one.
Engine::~Engine()
{
    TweenManager::Clear();
    _world.reset();
    if (g_engine == this)
        g_engine = nullptr;
}

Engine* Engine::Current() noexcept { return g_engine; }

int Engine::AddHook(FramePhase phase, std::function<void()> hook)
{
    int id = _nextHookId++;
    _hooks[size_t(phase)].push_back({id, std::make_unique<std::function<void()>>(std::move(hook))});
    return id;
}

void Engine::RemoveHook(int id)
{
    for (std::vector<Hook>& hooks : _hooks)
        for (auto it = hooks.begin(); it != hooks.end();) {
            if (it->id != id) {
                ++it;
                continue;
            }
            // A running pass holds the function's plain address. Moving the pointer out keeps that
            // address alive, so a hook may even remove itself while it runs; erasing alone would
            // destroy it mid-call.
            if (_hookDepth > 0)
                _removedHooks.push_back(std::move(it->fn));
            it = hooks.erase(it);
        }
}

void Engine::RunHooks(FramePhase phase)
{
    const std::vector<Hook>& hooks = _hooks[size_t(phase)];
    if (hooks.empty())
        return;
    // The hooks of this moment: a hook may add or remove hooks. A few are
    // held on the stack; more go to this depth's kept list.
    constexpr size_t OnStack = 8;
    const std::function<void()>* local[OnStack];
    const std::function<void()>* const* due = local;
    // The count and the addresses are taken before the first hook runs. A hook added to this phase
    // during the pass waits for the next one, and a hook removed during the pass still gets its
    // call in this one.
    const size_t count = hooks.size();
    if (count <= OnStack) {
        for (size_t i = 0; i < count; ++i)
            local[i] = hooks[i].fn.get();
    } else {
        if (_dueLists.size() <= _hookDepth)
            _dueLists.emplace_back();
        std::vector<const std::function<void()>*>& list = _dueLists[_hookDepth];
        list.clear();
        for (const Hook& h : hooks)
            list.push_back(h.fn.get());
        due = list.data();
    }
    ++_hookDepth;
    // Runs however the pass ends, even when something other than a std::exception escapes a hook.
    // Removed hooks are freed at depth 0 only, because an outer pass may still hold their
    // addresses.
    const ScopeGuard leave([&] {
        if (--_hookDepth == 0)
            _removedHooks.clear();
    });
    for (size_t i = 0; i < count; ++i) {
        // Caught per hook, so one that throws doesn't keep the later ones from running.
        try {
            (*due[i])();
        } catch (const std::exception& e) {
            Log::Write(LogPriority::Error, std::string("[Engine] a frame hook threw: ") + e.what());
        }
    }
}

void Engine::Tick()
{
    RunHooks(FramePhase::Input);

    Time::BeginFrame(_clock->NextStep());

    // Fixed steps follow scaled time; their length never changes.
    _fixedAccumulator += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    Time::SetInFixedStep(true);
    // The small allowance makes up for rounding in the sum: with a step of 0.02, an accumulator of
    // 0.0199999999 still counts as a full step. The remainder can then be slightly below zero,
    // which the next frame evens out.
    while (_fixedAccumulator + 1e-9 >= step && steps < MaxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        _world->RunFixedUpdate();
        RunHooks(FramePhase::FixedStep);
    }
    Time::SetInFixedStep(false);
    // At the cap the backlog is dropped, not carried over, or one long frame would burden the
    // following ones too. With a step of 0.02, a delta of 5 s runs 120 steps (2.4 s) and forgets
    // the other 2.6 s.
    if (steps == MaxFixedStepsPerFrame)
        _fixedAccumulator = 0.0;

    _world->RunStartAndUpdate();
    _world->Tasks().RunFramePhase();
    RunHooks(FramePhase::Animation);
    _world->RunLateUpdate();
    RunHooks(FramePhase::Tween);
    RunHooks(FramePhase::Render);
    _world->Tasks().RunEndOfFramePhase();
    RunHooks(FramePhase::EndOfFrame);

    // Flushed last, so anything destroyed earlier in the frame is usable until now.
    _world->FlushDestroyed();
    // Loads wait until the frame's phases and the first flush are over, so no hook or update sees
    // the scene change halfway. The second flush takes what was destroyed during the load, which
    // would otherwise stay until the end of the next frame.
    if (SceneManager::HasPendingLoad()) {
        SceneManager::ProcessPendingLoad();
        _world->FlushDestroyed();
    }
}

void Engine::SetFrameLoop(FrameLoop loop)
{
    PlatformFrameLoop() = std::move(loop);
}

int Engine::Run(int64_t maxFrames)
{
    if (PlatformFrameLoop()) {
        // The frame count lives inside the closure and everything is captured by value, since
        // Run's own stack may be gone when the platform calls. The engine itself is captured by
        // address and must outlive the loop.
        PlatformFrameLoop()([this, maxFrames, frame = int64_t{0}]() mutable {
            // Tested before the frame as well as after it: a Quit() made before the first call, or
            // between two calls, must not get another frame.
            if (_quit || (maxFrames > 0 && frame >= maxFrames))
                return false;
            ++frame;
            Tick();
            return !_quit && (maxFrames <= 0 || frame < maxFrames);
        });
        return _exitStatus;
    }
    // Quit is looked at between frames only, so the frame that asks for it still runs to its end.
    for (int64_t frame = 0; !_quit && (maxFrames <= 0 || frame < maxFrames); ++frame)
        Tick();
    return _exitStatus;
}

void Engine::Quit(int status) noexcept
{
    // May be called more than once; the last status wins.
    _quit = true;
    _exitStatus = status;
}

} // namespace engine
