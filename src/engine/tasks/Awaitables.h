// What a frame task can wait for. Each awaitable records its wait on the
// running task; the scheduler resumes the task once per frame when the wait
// is over. Waits on game time follow the time scale, real-time waits do not.
#pragma once

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, While, OtherTask };

namespace detail {
void RecordWait(WaitKind kind, double seconds, std::function<bool()> predicate, TaskHandle other,
                std::coroutine_handle<> leaf) noexcept;
bool IsTaskRunning(TaskHandle handle) noexcept;
// Conditions of WaitUntil/WaitWhile, held by the scheduler from the moment the
// awaitable is made. `negate`: wait while the predicate holds.
uint64_t StashPredicate(std::function<bool()> predicate, bool negate);
// True when the wait is already over; the stash is then released.
bool StashedConditionMet(uint64_t stash);
void RecordStashedWait(uint64_t stash, std::coroutine_handle<> leaf) noexcept;
} // namespace detail

// Resumes in the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept
    {
        detail::RecordWait(WaitKind::NextFrame, 0.0, {}, {}, h);
    }
    void await_resume() const noexcept {}
};

// Scaled seconds of game time; always at least one frame.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept
    {
        detail::RecordWait(WaitKind::GameSeconds, seconds, {}, {}, h);
    }
    void await_resume() const noexcept {}
};

// Unscaled seconds; always at least one frame.
struct WaitForRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept
    {
        detail::RecordWait(WaitKind::RealSeconds, seconds, {}, {}, h);
    }
    void await_resume() const noexcept {}
};

// Resumes after rendering, at the end of the current frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept
    {
        detail::RecordWait(WaitKind::EndOfFrame, 0.0, {}, {}, h);
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise checks it once
// per frame. The condition is handed to the scheduler as soon as the
// awaitable is made, so the awaitable itself is trivially destructible: GCC 12
// destroys some temporaries of a co_await expression twice, which would free
// a captured weak pointer twice. For the same reason a condition whose
// closure owns state (captures a Ref, a string, a shared_ptr by value) must be
// a named local (`auto alive = [ref] {...}; co_await WaitUntil{alive};`), or
// the awaitable itself one (`WaitUntil ready{[ref] {...}}; co_await ready;`).
// Closures that capture by reference only are trivially destructible and fine
// as temporaries.
struct WaitUntil {
    uint64_t stash;
    template <class F>
    WaitUntil(F&& predicate) : stash(detail::StashPredicate(std::function<bool()>(std::forward<F>(predicate)), false)) // NOLINT
    {
    }
    bool await_ready() const { return detail::StashedConditionMet(stash); }
    void await_suspend(std::coroutine_handle<> h) const noexcept { detail::RecordStashedWait(stash, h); }
    void await_resume() const noexcept {}
};

// Waits as long as the condition holds (checked the same way as WaitUntil).
struct WaitWhile {
    uint64_t stash;
    template <class F>
    WaitWhile(F&& predicate) : stash(detail::StashPredicate(std::function<bool()>(std::forward<F>(predicate)), true)) // NOLINT
    {
    }
    bool await_ready() const { return detail::StashedConditionMet(stash); }
    void await_suspend(std::coroutine_handle<> h) const noexcept { detail::RecordStashedWait(stash, h); }
    void await_resume() const noexcept {}
};

// Waits for a task started elsewhere (by handle) to end, or to be stopped,
// or to lose its owner.
struct WaitForTask {
    TaskHandle handle;
    bool await_ready() const noexcept { return !detail::IsTaskRunning(handle); }
    void await_suspend(std::coroutine_handle<> h) const noexcept
    {
        detail::RecordWait(WaitKind::OtherTask, 0.0, {}, handle, h);
    }
    void await_resume() const noexcept {}
};

} // namespace engine
