// The frame loop. One Engine runs at a time; it owns the World and the clock
// and calls, each frame:
//   Input hooks (platform events, UI pointer dispatch, network polling)
//   -> time -> fixed steps (FixedUpdate, then FixedStep hooks: physics and
//   contacts) -> Start/Update -> frame tasks -> Animation hooks -> LateUpdate
//   -> Tween hooks -> Render hooks -> end-of-frame tasks -> EndOfFrame hooks
//   -> deferred destroys and scene loads.
// Engine modules plug into the phases with AddHook, so the loop itself needs
// to know none of them.
#pragma once

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class FramePhase { Input, FixedStep, Animation, Tween, Render, EndOfFrame };

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    [[nodiscard]] static Engine* Current() noexcept;
    // Tells engines apart even when one is made where an old one was (tests).
    [[nodiscard]] uint64_t Serial() const noexcept { return _serial; }

    [[nodiscard]] World& GetWorld() noexcept { return *_world; }
    [[nodiscard]] Clock& GetClock() noexcept { return *_clock; }

    // Hooks of one phase run in the order added; returns an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // One frame.
    void Tick();
    // Frames until Quit() (or `maxFrames`, when positive); returns the exit status.
    // With a frame loop set, the frames are handed to it instead.
    int Run(int64_t maxFrames = 0);

    // Where the platform owns the loop (a browser's animation frames), it
    // calls `frame` once per frame until that returns false. It need not
    // return: then whatever the frames use must live on the heap. Set by the
    // platform at start-up; null: Run loops by itself.
    using FrameLoop = std::function<void(std::function<bool()> frame)>;
    static void SetFrameLoop(FrameLoop loop);

    void Quit(int status = 0) noexcept;
    [[nodiscard]] bool IsQuitRequested() const noexcept { return _quit; }
    [[nodiscard]] int ExitStatus() const noexcept { return _exitStatus; }

    // A guard against a spiral of death: fixed steps per frame at most.
    static constexpr int MaxFixedStepsPerFrame = 120;

private:
    struct Hook {
        int id;
        // On the heap, so a pass holds it by address while hooks come and go.
        std::unique_ptr<std::function<void()>> fn;
    };
    static constexpr size_t PhaseCount = size_t(FramePhase::EndOfFrame) + 1;
    void RunHooks(FramePhase phase);

    std::unique_ptr<Clock> _clock;
    std::unique_ptr<World> _world;
    // By phase, each in the order added: a phase reads only its own (a
    // headless frame runs several phases that have none).
    std::array<std::vector<Hook>, PhaseCount> _hooks;
    // The hooks due in a pass with more of them than fit on the stack, one
    // list per nesting depth, kept between frames.
    std::deque<std::vector<const std::function<void()>*>> _dueLists;
    // Hooks removed during a pass: a pass runs the hooks it found, so they
    // live until the outermost pass ends.
    std::vector<std::unique_ptr<std::function<void()>>> _removedHooks;
    size_t _hookDepth = 0;
    int _nextHookId = 1;
    uint64_t _serial = 0;
    double _fixedAccumulator = 0.0;
    bool _quit = false;
    int _exitStatus = 0;
};

} // namespace engine
