// The listener list of a UI control (a button's onClick, a toggle's
// onValueChanged). Listeners are plain callables; Invoke calls a snapshot, so
// a listener may add listeners or clear the list (a dialog closing itself).
#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        const int id = ++_nextId;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() noexcept { _listeners.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const noexcept { return _listeners.size(); }

    void Invoke(Args... args) const
    {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot) {
            try {
                (*entry.fn)(args...);
            } catch (const std::exception& e) {
                Log::Write(LogPriority::Error, std::string("[UiEvent] [Invoke] a listener threw: ") + e.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

} // namespace engine
