// Advancing the game clock.
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() noexcept
{
    _deltaTime = 0.f;
    _unscaledDeltaTime = 0.f;
    _timeScale = 1.f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _fixedDeltaTime = 0.005f;
    _maximumDeltaTime = 1.f / 3.f;
    _frameCount = 0;
    _inFixedStep = false;
}

void Time::BeginFrame(double realStep) noexcept
{
    // A negative step counts as 0, so a frame cannot turn the clock back.
    realStep = std::max(0.0, realStep);
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(realStep);
    _unscaledTime += realStep;
    // The cap comes before the scale: with the default cap, a 1 s step at scale 2 gives 2/3 s.
    _deltaTime = std::min(static_cast<float>(realStep), _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
}

} // namespace engine
