/*
 * Builds keyed curves and reads values between the keys. The factories differ only in the tangents
 * they give the keys, and the constructor sorts the keys by time, which Evaluate needs for its
 * binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    std::sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Smooth(std::vector<std::pair<float, float>> points)
{
    std::sort(points.begin(), points.end());
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float slope = 0.f;
        if (points.size() > 1) {
            // The slope runs between the two neighbours, and an end point stands in for its own
            // missing neighbour. Points (0,0), (1,2), (3,3) get slopes 2, 1 and 0.5.
            const auto& a = points[i == 0 ? 0 : i - 1];
            const auto& b = points[i + 1 < points.size() ? i + 1 : i];
            slope = b.first > a.first ? (b.second - a.second) / (b.first - a.first) : 0.f;
        }
        keys.push_back({points[i].first, points[i].second, slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    const float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0.f, value, 0.f, 0.f}}); }

float AnimationCurve::Evaluate(float time) const noexcept
{
    if (_keys.empty())
        return 0.f;
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;
    // With the time strictly between the first and last key, the first later key exists and has a
    // key before it.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.f)
        return b.value;
    // Tangents are value per unit of time, so they are scaled by dt below. EaseInOut(0, 0, 1, 1)
    // at 0.25 gives 0.15625.
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite basis.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
}

} // namespace engine
