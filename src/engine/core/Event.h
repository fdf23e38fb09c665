// A multicast event: an ordered list of typed callbacks raised on the main
// thread. Add appends, Remove takes out the last equal (target, method) entry,
// Raise calls the entries in the order they were added. Handlers may add or
// remove callbacks (their own or others') while the event is being raised:
// an entry removed during a raise is not called afterwards, an entry added
// during a raise is first called by the next raise.
#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    // An event whose first entry is its default handler.
    explicit Event(Handler defaultHandler) : Event() { Add(defaultHandler); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Handler handler)
    {
        if (!handler)
            return;
        _state->entries.push_back(handler);
        ++_state->live;
    }
    template <class T, class M>
    void Add(T* target, M method) { Add(Handler::Bind(target, method)); }

    // Removes the last entry equal to `handler`; false when there was none.
    bool Remove(const Handler& handler) { return _state->Remove(handler); }
    template <class T, class M>
    bool Remove(T* target, M method) { return Remove(Handler::Bind(target, method)); }

    // Adds `handler` and hands back the connection that removes it again.
    [[nodiscard]] Connection Connect(Handler handler)
    {
        Add(handler);
        return Connection([weak = std::weak_ptr<State>(_state), handler] {
            if (auto state = weak.lock())
                state->Remove(handler);
        });
    }
    template <class T, class M>
    [[nodiscard]] Connection Connect(T* target, M method) { return Connect(Handler::Bind(target, method)); }

    // Calls every entry in order. A handler that throws is logged and the
    // raise goes on with the next one.
    void Raise(Args... args)
    {
        State& state = *_state;
        RaiseScope scope(_state);
        const std::size_t count = state.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Handler handler = state.entries[i]; // a copy: handlers may grow the list
            if (!handler)
                continue;
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::Write(LogPriority::Error, std::string("[Event] [Raise] a handler threw: ") + e.what());
            } catch (...) {
                Log::Write(LogPriority::Error, "[Event] [Raise] a handler threw");
            }
        }
    }

    [[nodiscard]] bool IsEmpty() const noexcept { return _state->live == 0; }
    [[nodiscard]] std::size_t Count() const noexcept { return _state->live; }
    [[nodiscard]] bool Contains(const Handler& handler) const noexcept
    {
        for (const Handler& entry : _state->entries)
            if (entry == handler)
                return true;
        return false;
    }

private:
    struct State {
        std::vector<Handler> entries; // removed entries are emptied while raising
        std::size_t live = 0;
        int raising = 0;
        bool hasHoles = false;

        bool Remove(const Handler& handler)
        {
            for (std::size_t i = entries.size(); i-- > 0;) {
                if (entries[i] && entries[i] == handler) {
                    --live;
                    if (raising > 0) {
                        entries[i] = Handler();
                        hasHoles = true;
                    } else {
                        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                    return true;
                }
            }
            return false;
        }

        void Compact()
        {
            std::erase_if(entries, [](const Handler& h) { return !h; });
            hasHoles = false;
        }
    };

    // Keeps the state alive and its holes in place until the outermost raise ends.
    class RaiseScope {
    public:
        explicit RaiseScope(std::shared_ptr<State> state) : _state(std::move(state)) { ++_state->raising; }
        ~RaiseScope()
        {
            if (--_state->raising == 0 && _state->hasHoles)
                _state->Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        std::shared_ptr<State> _state;
    };

    std::shared_ptr<State> _state;
};

} // namespace engine
