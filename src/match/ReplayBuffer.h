// The last seconds of a kick as a replay shows them again: one frame of poses
// per game frame (the ball, the keeper's and the kicker's bodies and their
// shadows) and the sounds played, each in a fixed ring that overwrites its
// oldest entry. Both rings are allocated once, when the buffer is made, so
// recording allocates nothing. Times are game seconds since the kick began.
// Owned by the replay (ReplayLoader).
#pragma once

#include "match/AudioManager.h"
#include "match/HumanLook.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <memory>

namespace App::Stadium {

struct ReplayBall {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 shadow{0.0f};
};

struct ReplayFigure {
    HumanPose pose;
    glm::vec3 shadow{0.0f};
    float opacity = 1.0f;
};

struct ReplayFrame {
    float time = 0.0f;
    ReplayBall ball;
    ReplayFigure keeper, kicker;

    // The frame a share `t` (0..1) of the way from `a` to `b`.
    [[nodiscard]] static ReplayFrame Lerp(const ReplayFrame& a, const ReplayFrame& b, float t);
};

struct ReplaySound {
    float time = 0.0f;
    AudioManager::Effect effect = AudioManager::Effect::Kick;
};

class ReplayBuffer {
public:
    static constexpr size_t FRAME_CAPACITY = 512;
    static constexpr size_t SOUND_CAPACITY = 32;
    // A frame this close to the one before is not kept: at any frame rate the
    // ring then holds more than the three seconds a replay shows.
    static constexpr float MIN_FRAME_STEP = 1.0f / 160.0f;
    static constexpr size_t MEMORY_BYTES = sizeof(ReplayFrame) * FRAME_CAPACITY + sizeof(ReplaySound) * SOUND_CAPACITY;

    ReplayBuffer();

    void Clear() noexcept;
    // Keeps `frame` as the newest; false (nothing kept) when it is not at
    // least MIN_FRAME_STEP later than the newest.
    bool PushFrame(const ReplayFrame& frame) noexcept;
    void PushSound(float time, AudioManager::Effect effect) noexcept;

    [[nodiscard]] size_t FrameCount() const noexcept { return _frameCount; }
    // Oldest first.
    [[nodiscard]] const ReplayFrame& Frame(size_t index) const noexcept;
    [[nodiscard]] size_t SoundCount() const noexcept { return _soundCount; }
    [[nodiscard]] const ReplaySound& Sound(size_t index) const noexcept;

    // The poses at `time`, between the two frames around it (the first or the
    // last outside them); false when there is no frame.
    [[nodiscard]] bool Sample(float time, ReplayFrame& out) const noexcept;

private:
    std::unique_ptr<std::array<ReplayFrame, FRAME_CAPACITY>> _frames;
    size_t _frameStart = 0, _frameCount = 0;
    std::array<ReplaySound, SOUND_CAPACITY> _sounds{};
    size_t _soundStart = 0, _soundCount = 0;
};

} // namespace App::Stadium
