// Names a started frame task so that it can be stopped or awaited. Empty when
// the start failed. Handles stay valid to hold after the task ended; they
// then simply name nothing running.
#pragma once

#include <cstdint>

namespace engine {

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(uint64_t id) : _id(id) {}
    [[nodiscard]] uint64_t Id() const noexcept { return _id; }
    explicit operator bool() const noexcept { return _id != 0; }
    friend bool operator==(TaskHandle a, TaskHandle b) noexcept { return a._id == b._id; }

private:
    uint64_t _id = 0;
};

} // namespace engine
