// Runs a function when the scope ends, also when a frame task is stopped
// before its last line (stopping a task destroys its frame and so its guards).
#pragma once

#include <utility>

namespace engine {

template <class F>
class ScopeGuard {
public:
    explicit ScopeGuard(F f) : _f(std::move(f)) {}
    ~ScopeGuard()
    {
        if (_active)
            _f();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    void Dismiss() noexcept { _active = false; }

private:
    F _f;
    bool _active = true;
};

} // namespace engine
