// How a tween runs: easing, delay, loops, clock and what to call at its end.
// Set what differs from the defaults: TweenOptions().SetEase(Ease::OutExpo).SetRealTime().
#pragma once

#include "engine/tween/Ease.h"

#include <functional>
#include <utility>

namespace engine {

enum class LoopType { Restart, Yoyo };

struct TweenOptions {
    Ease ease = Ease::Unset;      // Unset: the manager's default easing
    float delay = 0.f;            // seconds on the tween's clock before it starts
    int loops = 1;                // plays; -1 repeats forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false; // real (unscaled) seconds instead of game seconds
    std::function<void()> onComplete;

    TweenOptions& SetEase(engine::Ease value) { ease = value; return *this; }
    TweenOptions& SetDelay(float seconds) { delay = seconds; return *this; }
    TweenOptions& SetLoops(int count, LoopType type = LoopType::Restart)
    {
        loops = count;
        loopType = type;
        return *this;
    }
    TweenOptions& SetRealTime(bool unscaled = true) { ignoreTimeScale = unscaled; return *this; }
    TweenOptions& SetOnComplete(std::function<void()> callback)
    {
        onComplete = std::move(callback);
        return *this;
    }
};

} // namespace engine
