// Runs the started frame tasks. Tasks resume in the order they were started,
// once per frame in the task phase (or in the end-of-frame phase for
// WaitForEndOfFrame). Each task has an owner (a component's life token); a
// task whose owner is gone is ended without being resumed. Stopping a task
// destroys its coroutine frame, so scope guards inside it run.
#pragma once

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TaskEntry {
    uint64_t id = 0;
    Task::Handle root;
    std::coroutine_handle<> leaf;
    const void* owner = nullptr;            // who started it (for StopAllOwnedBy)
    std::weak_ptr<const char> ownerLife;   // the task ends when this expires
    std::string ownerName;                 // for log lines
    WaitKind wait = WaitKind::NextFrame;
    double waitUntilTime = 0.0;
    int64_t waitFrame = 0;
    std::function<bool()> predicate;
    TaskHandle waitedTask;
    bool running = false;
    bool finished = false;
};

class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once up to its first wait, then keeps it. Returns an
    // empty handle when the task was empty or already finished in that first run.
    TaskHandle Start(Task task, const void* owner, std::weak_ptr<const char> ownerLife, std::string ownerName);
    // Ends the task; when called from inside that same task, it ends at its next wait.
    void Stop(TaskHandle handle);
    void StopAllOwnedBy(const void* owner);
    void StopAll();

    [[nodiscard]] bool IsRunning(TaskHandle handle) const noexcept;
    [[nodiscard]] size_t Count() const noexcept;

    // The frame loop's two task phases.
    void RunFramePhase();
    void RunEndOfFramePhase();

    // The scheduler of the running engine (set by World).
    static TaskScheduler* Current() noexcept;
    static void SetCurrent(TaskScheduler* scheduler) noexcept;

private:
    void Resume(TaskEntry& entry);
    bool IsDue(const TaskEntry& entry, bool endOfFramePhase) const;
    void DestroyFinished();
    TaskEntry* Find(TaskHandle handle) const noexcept;

    std::vector<std::unique_ptr<TaskEntry>> _entries;
    uint64_t _nextId = 1;
    int _phaseDepth = 0;
};

} // namespace engine
