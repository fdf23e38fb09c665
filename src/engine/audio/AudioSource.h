// A component that plays one clip at a time through the current audio device,
// routed to a group of a mixer. Play() always starts the clip from the
// beginning; a source that is disabled or destroyed falls silent.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const noexcept { return _clip; }
    // Routes the source to `group` of `mixer` (no mixer: full volume).
    void SetOutput(std::shared_ptr<AudioMixer> mixer, std::string group);
    [[nodiscard]] const std::string& OutputGroup() const noexcept { return _group; }

    bool loop = false;
    float volume = 1.f;
    // Playback rate and pitch together, read when Play starts the clip: 0.5
    // plays it at half speed an octave lower (a slow-motion replay's sound).
    float pitch = 1.f;

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

    // Re-reads the group volume into the playing voice (the mixer calls this).
    void ApplyGain();

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    [[nodiscard]] float Gain() const;
    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixer> _mixer;
    std::string _group;
    int _voice = 0;
};

} // namespace engine
