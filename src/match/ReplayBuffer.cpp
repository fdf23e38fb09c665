/*
 * Stores frames and sounds in two rings, each described by a start slot and a count, and blends
 * neighbouring frames to answer for a time between them. PushFrame keeps frame times strictly
 * rising; Sample needs that for its binary search and for dividing by the gap between two frames.
 * Sounds have no such rule and stay in the order they were pushed.
 */
#include "match/ReplayBuffer.h"

#include <glm/common.hpp>

#include <algorithm>

namespace App::Stadium {

namespace {

// Every joint of a pose: a pose that gains a member must be lerped here too.
static_assert(sizeof(HumanPose) == 16 * sizeof(glm::vec3), "HumanPose changed: add its new members to LerpPose");

// Joints travel in straight lines between the two poses, so bone lengths are kept only
// approximately in between.
HumanPose LerpPose(const HumanPose& a, const HumanPose& b, float t)
{
    HumanPose p;
    auto mix = [t](const glm::vec3& x, const glm::vec3& y) { return glm::mix(x, y, t); };
    p.forward = mix(a.forward, b.forward);
    p.pelvis = mix(a.pelvis, b.pelvis);
    p.neck = mix(a.neck, b.neck);
    p.head = mix(a.head, b.head);
    p.shoulderL = mix(a.shoulderL, b.shoulderL);
    p.shoulderR = mix(a.shoulderR, b.shoulderR);
    p.elbowL = mix(a.elbowL, b.elbowL);
    p.elbowR = mix(a.elbowR, b.elbowR);
    p.handL = mix(a.handL, b.handL);
    p.handR = mix(a.handR, b.handR);
    p.hipL = mix(a.hipL, b.hipL);
    p.hipR = mix(a.hipR, b.hipR);
    p.kneeL = mix(a.kneeL, b.kneeL);
    p.kneeR = mix(a.kneeR, b.kneeR);
    p.footL = mix(a.footL, b.footL);
    p.footR = mix(a.footR, b.footR);
    return p;
}

ReplayFigure LerpFigure(const ReplayFigure& a, const ReplayFigure& b, float t)
{
    return {LerpPose(a.pose, b.pose, t), glm::mix(a.shadow, b.shadow, t), glm::mix(a.opacity, b.opacity, t)};
}

} // namespace

ReplayFrame ReplayFrame::Lerp(const ReplayFrame& a, const ReplayFrame& b, float t)
{
    ReplayFrame f;
    f.time = glm::mix(a.time, b.time, t);
    f.ball.position = glm::mix(a.ball.position, b.ball.position, t);
    // Slerp keeps the rotation at unit length and turns at an even rate, which mixing the
    // components would not.
    f.ball.rotation = glm::slerp(a.ball.rotation, b.ball.rotation, t);
    f.ball.shadow = glm::mix(a.ball.shadow, b.ball.shadow, t);
    f.keeper = LerpFigure(a.keeper, b.keeper, t);
    f.kicker = LerpFigure(a.kicker, b.kicker, t);
    return f;
}

ReplayBuffer::ReplayBuffer() : _frames(std::make_unique<std::array<ReplayFrame, FRAME_CAPACITY>>()) {}

void ReplayBuffer::Clear() noexcept
{
    // Only the counters are reset; old entries stay in memory, out of reach, until they are
    // overwritten.
    _frameStart = _frameCount = 0;
    _soundStart = _soundCount = 0;
}

bool ReplayBuffer::PushFrame(const ReplayFrame& frame) noexcept
{
    // With 1.000 as the newest time, 1.004 is refused and 1.010 is kept. The negated comparison
    // also refuses a NaN time once a frame exists.
    if (_frameCount > 0 && !(frame.time >= Frame(_frameCount - 1).time + MIN_FRAME_STEP)) return false;
    if (_frameCount < FRAME_CAPACITY) {
        (*_frames)[(_frameStart + _frameCount) % FRAME_CAPACITY] = frame;
        ++_frameCount;
    } else {
        (*_frames)[_frameStart] = frame;
        // The overwritten slot held the oldest frame and now holds the newest, so the start moves
        // on by one, from slot 511 back to 0.
        _frameStart = (_frameStart + 1) % FRAME_CAPACITY;
    }
    return true;
}

void ReplayBuffer::PushSound(float time, AudioManager::Effect effect) noexcept
{
    const ReplaySound sound{time, effect};
    if (_soundCount < SOUND_CAPACITY) {
        _sounds[(_soundStart + _soundCount) % SOUND_CAPACITY] = sound;
        ++_soundCount;
    } else {
        _sounds[_soundStart] = sound;
        _soundStart = (_soundStart + 1) % SOUND_CAPACITY;
    }
}

// The index must be below FrameCount; it is not checked. With the start at 500, index 20 lands in
// slot 8. The reference points into the ring, so a later push can change what it shows.
const ReplayFrame& ReplayBuffer::Frame(size_t index) const noexcept
{
    return (*_frames)[(_frameStart + index) % FRAME_CAPACITY];
}

const ReplaySound& ReplayBuffer::Sound(size_t index) const noexcept
{
    return _sounds[(_soundStart + index) % SOUND_CAPACITY];
}

bool ReplayBuffer::Sample(float time, ReplayFrame& out) const noexcept
{
    if (_frameCount == 0) return false;
    // The first frame later than `time`; frames are in time order.
    size_t lo = 0, hi = _frameCount;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (Frame(mid).time <= time)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Here lo counts the frames at or before the time. For frames at 0, 0.1 and 0.2 and a time of
    // 0.15 it is 2, so frames 1 and 2 are mixed half and half.
    if (lo == 0) {
        out = Frame(0);
    } else if (lo == _frameCount) {
        out = Frame(_frameCount - 1);
    } else {
        const ReplayFrame& a = Frame(lo - 1);
        const ReplayFrame& b = Frame(lo);
        out = ReplayFrame::Lerp(a, b, std::clamp((time - a.time) / (b.time - a.time), 0.0f, 1.0f));
    }
    return true;
}

} // namespace App::Stadium
