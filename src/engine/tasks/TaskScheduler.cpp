// Resuming, stopping and cleaning up frame tasks.
#include "engine/tasks/TaskScheduler.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// Keeps one entry per started coroutine and resumes each at the point where it last suspended,
// once its wait is over. Start runs a task straight away up to its first wait; the awaitables
// write that wait through g_running into the entry, and the two phase functions test it with
// IsDue. Ending a task only sets `finished`, and DestroyFinished frees the coroutine at a moment
// when no phase is walking _entries. The globals have no locks, so all of this has to happen on
// one thread.
TaskScheduler* g_current = nullptr;
TaskEntry* g_running = nullptr; // the task being resumed right now

// Restores the running task when nested resumes (a task starting a task) unwind.
struct RunningScope {
    // When task A starts B from its body, g_running goes A, B, A; without the restore, A's next
    // wait would not land on A's entry.
    TaskEntry* saved;
    explicit RunningScope(TaskEntry* entry) : saved(g_running) { g_running = entry; }
    ~RunningScope() { g_running = saved; }
};

} // namespace

namespace detail {

TaskEntry* CurrentTaskEntry() noexcept { return g_running; }

void SetCurrentLeaf(std::coroutine_handle<> leaf) noexcept
{
    if (g_running)
        g_running->leaf = leaf;
}

void RecordWait(WaitKind kind, double seconds, std::function<bool()> predicate, TaskHandle other,
                std::coroutine_handle<> leaf) noexcept
{
    TaskEntry* entry = g_running;
    if (!entry) {
        Log::Write(LogPriority::Error, "[TaskScheduler] a frame task waited outside the scheduler; it will not resume");
        return;
    }
    // Resume continues from here, which may be a sub-task several co_awaits below the root.
    entry->leaf = leaf;
    entry->wait = kind;
    // IsDue asks for a later frame than this one, so even a wait of 0 seconds takes a frame.
    entry->waitFrame = Time::FrameCount();
    entry->predicate = std::move(predicate);
    entry->waitedTask = other;
    switch (kind) {
    // The deadline is absolute: a 1.5 s wait recorded at 12.0 is due at 13.5.
    case WaitKind::GameSeconds: entry->waitUntilTime = Time::TimeSinceStart() + seconds; break;
    case WaitKind::RealSeconds: entry->waitUntilTime = Time::UnscaledTime() + seconds; break;
    default: entry->waitUntilTime = 0.0; break;
    }
}

namespace {
struct StashedPredicate {
    std::function<bool()> predicate;
    bool negate;
};
std::map<uint64_t, StashedPredicate>& Stash()
{
    static std::map<uint64_t, StashedPredicate> stash;
    return stash;
}
// Ids only count up, so an id whose entry was erased finds nothing instead of a newer condition.
uint64_t g_nextStash = 1;
} // namespace

uint64_t StashPredicate(std::function<bool()> predicate, bool negate)
{
    const uint64_t id = g_nextStash++;
    Stash()[id] = {std::move(predicate), negate};
    return id;
}

bool StashedConditionMet(uint64_t stash)
{
    auto it = Stash().find(stash);
    if (it == Stash().end())
        return true;
    // An empty predicate counts as not holding: WaitWhile is then met at once, while WaitUntil
    // suspends and goes on in a later frame.
    const bool holds = it->second.predicate && it->second.predicate();
    const bool met = it->second.negate ? !holds : holds;
    if (met)
        Stash().erase(it);
    return met;
}

void RecordStashedWait(uint64_t stash, std::coroutine_handle<> leaf) noexcept
{
    auto it = Stash().find(stash);
    std::function<bool()> predicate;
    bool negate = false;
    if (it != Stash().end()) {
        predicate = std::move(it->second.predicate);
        negate = it->second.negate;
        Stash().erase(it);
    }
    // The predicate is stored unnegated; the wait kind carries the negation and IsDue applies it.
    RecordWait(negate ? WaitKind::While : WaitKind::Until, 0.0, std::move(predicate), {}, leaf);
}

bool IsTaskRunning(TaskHandle handle) noexcept
{
    TaskScheduler* s = TaskScheduler::Current();
    return s && s->IsRunning(handle);
}

} // namespace detail

TaskScheduler* TaskScheduler::Current() noexcept { return g_current; }
void TaskScheduler::SetCurrent(TaskScheduler* scheduler) noexcept { g_current = scheduler; }

TaskScheduler::~TaskScheduler()
{
    // StopAll only marks the entries; the next call frees them. g_current is cleared last, so
    // guards in the dying coroutines can still reach this scheduler.
    StopAll();
    DestroyFinished();
    if (g_current == this)
        g_current = nullptr;
}

TaskHandle TaskScheduler::Start(Task task, const void* owner, std::weak_ptr<const char> ownerLife, std::string ownerName)
{
    if (!task.Valid() || task.Done())
        return {};
    auto entry = std::make_unique<TaskEntry>();
    entry->id = _nextId++;
    entry->root = task.Release();
    entry->leaf = entry->root;
    entry->owner = owner;
    entry->ownerLife = std::move(ownerLife);
    entry->ownerName = std::move(ownerName);
    // The entry lives on the heap, so this reference holds when nested starts make _entries grow.
    TaskEntry& ref = *entry;
    _entries.push_back(std::move(entry));
    Resume(ref);
    if (ref.finished) {
        // During a phase the entry stays until the phase ends, because erasing would shift the
        // indices being walked. A task that ends without suspending yields an empty handle, as a
        // failed start does.
        if (_phaseDepth == 0)
            DestroyFinished();
        return {};
    }
    return TaskHandle{ref.id};
}

void TaskScheduler::Resume(TaskEntry& entry)
{
    // Resuming a coroutine that is not suspended is undefined behaviour, hence the `running`
    // check.
    if (entry.finished || entry.running)
        return;
    entry.running = true;
    {
        RunningScope scope(&entry);
        // One resume can cross several coroutines: a finished sub-task hands control to its
        // parent, until something waits or the root ends.
        entry.leaf.resume();
    }
    entry.running = false;
    if (entry.root.done()) {
        // Sub-task exceptions surface at the parent's co_await, so only those nobody caught reach
        // the root's promise.
        if (auto& ex = entry.root.promise().exception) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Write(LogPriority::Error,
                       "[TaskScheduler] a frame task of " + entry.ownerName + " threw and was ended: " + what);
        }
        entry.finished = true;
    }
}

bool TaskScheduler::IsDue(const TaskEntry& entry, bool endOfFramePhase) const
{
    if (endOfFramePhase)
        return entry.wait == WaitKind::EndOfFrame;
    const int64_t frame = Time::FrameCount();
    switch (entry.wait) {
    case WaitKind::NextFrame: return frame > entry.waitFrame;
    // Frame steps are floats: a little slack keeps ten 0.1 s frames equal to 1 s.
    case WaitKind::GameSeconds: return frame > entry.waitFrame && Time::TimeSinceStart() + 1e-6 >= entry.waitUntilTime;
    case WaitKind::RealSeconds: return frame > entry.waitFrame && Time::UnscaledTime() + 1e-6 >= entry.waitUntilTime;
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Until: return frame > entry.waitFrame && (!entry.predicate || entry.predicate());
    case WaitKind::While: return frame > entry.waitFrame && (!entry.predicate || !entry.predicate());
    // Has no frame check: a waiter listed after the awaited task goes on in the same phase in
    // which that task ends, one listed before it a frame later.
    case WaitKind::OtherTask: return !IsRunning(entry.waitedTask);
    }
    return true;
}

void TaskScheduler::RunFramePhase()
{
    ++_phaseDepth;
    // Index loop: tasks started during the phase are appended and wait for the next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        TaskEntry& e = *_entries[i];
        if (e.finished)
            continue;
        // An empty weak_ptr counts as expired too, so a task started without a life token gets no
        // further than its first wait.
        if (e.ownerLife.expired()) {
            e.finished = true;
            continue;
        }
        // Catches what a wait condition throws in IsDue; exceptions from the task body are kept in
        // its promise and handled in Resume.
        try {
            if (IsDue(e, false))
                Resume(e);
        } catch (const std::exception& ex) {
            Log::Write(LogPriority::Error, "[TaskScheduler] a wait condition of " + e.ownerName +
                                               " threw and its task was ended: " + ex.what());
            e.finished = true;
        }
    }
    --_phaseDepth;
    if (_phaseDepth == 0)
        DestroyFinished();
}

void TaskScheduler::RunEndOfFramePhase()
{
    ++_phaseDepth;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        TaskEntry& e = *_entries[i];
        // Tasks with an expired owner are just skipped here; the next frame phase marks them
        // finished.
        if (!e.finished && !e.ownerLife.expired() && IsDue(e, true))
            Resume(e);
    }
    --_phaseDepth;
    if (_phaseDepth == 0)
        DestroyFinished();
}

TaskEntry* TaskScheduler::Find(TaskHandle handle) const noexcept
{
    if (!handle)
        return nullptr;
    for (const auto& e : _entries)
        if (e->id == handle.Id())
            return e.get();
    return nullptr;
}

bool TaskScheduler::IsRunning(TaskHandle handle) const noexcept
{
    const TaskEntry* e = Find(handle);
    return e && !e->finished && !e->ownerLife.expired();
}

size_t TaskScheduler::Count() const noexcept
{
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const auto& e) { return !e->finished; }));
}

void TaskScheduler::Stop(TaskHandle handle)
{
    // A task that stops itself still runs on to its next suspension, after which Resume refuses
    // it.
    if (TaskEntry* e = Find(handle))
        e->finished = true;
    if (_phaseDepth == 0 && !g_running)
        DestroyFinished();
}

void TaskScheduler::StopAllOwnedBy(const void* owner)
{
    for (auto& e : _entries)
        if (e->owner == owner)
            e->finished = true;
    if (_phaseDepth == 0 && !g_running)
        DestroyFinished();
}

void TaskScheduler::StopAll()
{
    for (auto& e : _entries)
        e->finished = true;
}

void TaskScheduler::DestroyFinished()
{
    // Destroying a frame runs its guards, which may start or stop tasks:
    // take the finished entries out first, then destroy them.
    while (true) {
        std::vector<std::unique_ptr<TaskEntry>> done;
        // A running entry is left for a later call, since only a suspended coroutine may be
        // destroyed.
        for (auto& e : _entries)
            if (e->finished && !e->running)
                done.push_back(std::move(e));
        if (done.empty())
            return;
        std::erase_if(_entries, [](const auto& e) { return !e; });
        for (auto& e : done) {
            // Destroying the root also destroys the sub-tasks its frame holds, as each Task
            // destroys its own handle.
            if (e->root)
                e->root.destroy();
            e->root = {};
        }
    }
}

} // namespace engine
