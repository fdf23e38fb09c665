// Where the frame loop gets the length of each frame: the steady clock of the
// machine, or a virtual clock that advances by a chosen step (tests, headless).
#pragma once

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (0 on the first call).
    [[nodiscard]] virtual double NextStep() = 0;
};

class RealClock final : public Clock {
public:
    [[nodiscard]] double NextStep() override;

private:
    std::chrono::steady_clock::time_point _last{};
    bool _started = false;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double step = 1.0 / 60.0) : _step(step) {}
    [[nodiscard]] double NextStep() override;
    void SetStep(double step) noexcept { _step = step; }
    [[nodiscard]] double Step() const noexcept { return _step; }
    // The next frame alone lasts `seconds` (a stall), then the step resumes.
    void StallNextFrame(double seconds) noexcept { _stall = seconds; }

private:
    double _step;
    double _stall = -1.0;
};

} // namespace engine
