/*
 * Measures frame steps as differences between steady-clock readings, or hands out a chosen step
 * that a one-shot stall can replace.
 */
#include "engine/time/Clock.h"

namespace engine {

double RealClock::NextStep()
{
    auto now = std::chrono::steady_clock::now();
    if (!_started) {
        _started = true;
        _last = now;
        return 0.0;
    }
    double step = std::chrono::duration<double>(now - _last).count();
    _last = now;
    return step;
}

double VirtualClock::NextStep()
{
    // Negative means no stall is pending, so a 0-second stall still counts.
    if (_stall >= 0.0) {
        double s = _stall;
        _stall = -1.0;
        return s;
    }
    return _step;
}

} // namespace engine
