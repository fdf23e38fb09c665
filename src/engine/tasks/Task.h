// Frame tasks: C++20 coroutines resumed by the frame loop. Every multi-frame
// operation of the game is a function returning Task (named IE...). A task is
// lazy: nothing runs until a component starts it (Component::StartCoroutine)
// or another task awaits it (`co_await IEOther();`). A task is move-only and
// runs once; the component that started it owns it and ends it with itself.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct TaskEntry;

namespace detail {
// The innermost coroutine of the task currently being resumed; awaitables
// record where to resume and what to wait for through it.
TaskEntry* CurrentTaskEntry() noexcept;
void SetCurrentLeaf(std::coroutine_handle<> leaf) noexcept;
} // namespace detail

class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() noexcept { return Task{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                auto next = h.promise().continuation;
                if (next) {
                    detail::SetCurrentLeaf(next);
                    return next;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(_handle); }
    [[nodiscard]] bool Done() const noexcept { return !_handle || _handle.done(); }

    // Awaiting a task runs it as a sub-task to its end; its exception, if
    // any, comes out of the co_await.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept
        {
            child.promise().continuation = parent;
            detail::SetCurrentLeaf(child);
            return child;
        }
        void await_resume() const
        {
            if (child && child.promise().exception)
                std::rethrow_exception(child.promise().exception);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

    template <class Self = Task>
    Awaiter operator co_await() & noexcept
    {
        static_assert(sizeof(Self) == 0,
                      "a Task runs once: write `co_await std::move(task);` or `co_await IEName();`");
        return {};
    }

    // Hands the coroutine to a scheduler, which then owns it.
    [[nodiscard]] Handle Release() noexcept { return std::exchange(_handle, {}); }

private:
    explicit Task(Handle h) noexcept : _handle(h) {}
    void Reset() noexcept
    {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

} // namespace engine
