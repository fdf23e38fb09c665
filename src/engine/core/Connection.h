// An owned subscription: destroying (or disconnecting) it removes the callback
// it stands for from its event. Subscribers keep one per handler as a member,
// so that no destroyed object stays in a callback list. Move-only; a
// connection whose event is already gone disconnects to nothing.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    ~Connection() { Disconnect(); }

    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Removes the callback now; later calls do nothing.
    void Disconnect()
    {
        if (auto disconnect = std::exchange(_disconnect, nullptr))
            disconnect();
    }
    // Leaves the callback in its event for good.
    void Release() noexcept { _disconnect = nullptr; }
    [[nodiscard]] bool IsConnected() const noexcept { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

} // namespace engine
