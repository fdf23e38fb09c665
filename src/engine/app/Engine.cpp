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
Engine* g_engine = nullptr;

Engine::FrameLoop& PlatformFrameLoop()
{
    static Engine::FrameLoop loop;
    return loop;
}
}

Engine::Engine(std::unique_ptr<Clock> clock) : _clock(std::move(clock)), _world(std::make_unique<World>())
{
    static uint64_t serials = 0;
    _serial = ++serials;
    if (!_clock)
        _clock = std::make_unique<RealClock>();
    g_engine = this;
    _world->SetEngine(this);
    AddHook(FramePhase::Tween, [] { TweenManager::Update(); });
}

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
    _hooks.push_back({id, phase, std::make_unique<std::function<void()>>(std::move(hook))});
    return id;
}

void Engine::RemoveHook(int id)
{
    for (auto it = _hooks.begin(); it != _hooks.end();) {
        if (it->id != id) {
            ++it;
            continue;
        }
        if (_hookDepth > 0)
            _removedHooks.push_back(std::move(it->fn));
        it = _hooks.erase(it);
    }
}

void Engine::RunHooks(FramePhase phase)
{
    // The hooks of this moment: a hook may add or remove hooks.
    if (_dueLists.size() <= _hookDepth)
        _dueLists.emplace_back();
    std::vector<const std::function<void()>*>& due = _dueLists[_hookDepth];
    due.clear();
    for (const auto& h : _hooks)
        if (h.phase == phase)
            due.push_back(h.fn.get());
    if (due.empty())
        return;
    ++_hookDepth;
    const ScopeGuard leave([&] {
        due.clear();
        if (--_hookDepth == 0)
            _removedHooks.clear();
    });
    for (const auto& fn : due) {
        try {
            (*fn)();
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
    while (_fixedAccumulator + 1e-9 >= step && steps < MaxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        _world->RunFixedUpdate();
        RunHooks(FramePhase::FixedStep);
    }
    Time::SetInFixedStep(false);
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
        PlatformFrameLoop()([this, maxFrames, frame = int64_t{0}]() mutable {
            if (_quit || (maxFrames > 0 && frame >= maxFrames))
                return false;
            ++frame;
            Tick();
            return !_quit && (maxFrames <= 0 || frame < maxFrames);
        });
        return _exitStatus;
    }
    for (int64_t frame = 0; !_quit && (maxFrames <= 0 || frame < maxFrames); ++frame)
        Tick();
    return _exitStatus;
}

void Engine::Quit(int status) noexcept
{
    _quit = true;
    _exitStatus = status;
}

} // namespace engine
