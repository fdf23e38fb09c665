// Names a running tween so that it can be killed or waited for. Stays safe to
// hold after the tween ended; it then names nothing running.
#pragma once

#include <cstdint>

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : _id(id) {}
    [[nodiscard]] uint64_t Id() const noexcept { return _id; }
    explicit operator bool() const noexcept { return _id != 0; }
    friend bool operator==(TweenHandle a, TweenHandle b) noexcept { return a._id == b._id; }

private:
    uint64_t _id = 0;
};

} // namespace engine
