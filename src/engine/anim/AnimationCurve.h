// A value keyed over time with smooth (Hermite) segments, as authored curves
// are: the share of a dive done at each moment, a weight by distance.
// Outside its keys the curve holds the first or last value.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keys with tangents chosen so the curve passes smoothly through them.
    [[nodiscard]] static AnimationCurve Smooth(std::vector<std::pair<float, float>> points);
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    [[nodiscard]] static AnimationCurve Constant(float value);

    [[nodiscard]] float Evaluate(float time) const noexcept;
    [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return _keys; }

private:
    std::vector<Keyframe> _keys; // sorted by time
};

} // namespace engine
