// The game clock as every component reads it. The frame loop advances it once
// per frame (Engine::Tick); a virtual clock in tests and headless runs, the
// real one in a window. deltaTime = min(real step, maximumDeltaTime) x timeScale.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    [[nodiscard]] static float DeltaTime() noexcept { return _deltaTime; }
    [[nodiscard]] static float UnscaledDeltaTime() noexcept { return _unscaledDeltaTime; }
    [[nodiscard]] static float TimeScale() noexcept { return _timeScale; }
    static void SetTimeScale(float scale) noexcept { _timeScale = scale < 0.f ? 0.f : scale; }

    // Scaled seconds since start (the sum of every DeltaTime).
    [[nodiscard]] static double TimeSinceStart() noexcept { return _time; }
    // Unscaled seconds since start (the sum of every UnscaledDeltaTime).
    [[nodiscard]] static double UnscaledTime() noexcept { return _unscaledTime; }
    // Real seconds since start; equals UnscaledTime on the virtual clock.
    [[nodiscard]] static double RealtimeSinceStartup() noexcept { return _unscaledTime; }

    [[nodiscard]] static float FixedDeltaTime() noexcept { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) noexcept { _fixedDeltaTime = step > 0.f ? step : _fixedDeltaTime; }
    [[nodiscard]] static float MaximumDeltaTime() noexcept { return _maximumDeltaTime; }
    static void SetMaximumDeltaTime(float step) noexcept { _maximumDeltaTime = step > 0.f ? step : _maximumDeltaTime; }

    [[nodiscard]] static int64_t FrameCount() noexcept { return _frameCount; }
    // True while FixedUpdate hooks run.
    [[nodiscard]] static bool InFixedStep() noexcept { return _inFixedStep; }

    // Back to the state of a fresh start (tests, restarts of the loop).
    static void Reset() noexcept;

private:
    friend class Engine;
    // Starts a frame whose real length was `realStep` seconds.
    static void BeginFrame(double realStep) noexcept;
    static void SetInFixedStep(bool inStep) noexcept { _inFixedStep = inStep; }

    static inline float _deltaTime = 0.f;
    static inline float _unscaledDeltaTime = 0.f;
    static inline float _timeScale = 1.f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline float _fixedDeltaTime = 0.005f;
    static inline float _maximumDeltaTime = 1.f / 3.f;
    static inline int64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
};

} // namespace engine
