/*
 * Plays a clip as one voice of the current device and keeps that voice's gain in step with a mixer
 * group. `_voice` links the two: it is 0 when nothing was started, and Stop sets it back to 0. The
 * mixer points back at the source without owning it, so each way out of a mixer has to detach.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

AudioSource::~AudioSource()
{
    if (_mixer)
        _mixer->Detach(this);
}

void AudioSource::SetOutput(std::shared_ptr<AudioMixer> mixer, std::string group)
{
    // Must come before the assignment, which may release the last hold on the old mixer.
    if (_mixer)
        _mixer->Detach(this);
    _mixer = std::move(mixer);
    _group = std::move(group);
    if (_mixer)
        _mixer->Attach(this);
    ApplyGain();
}

float AudioSource::Gain() const
{
    return volume * (_mixer ? _mixer->GroupGain(_group) : 1.f);
}

void AudioSource::Play()
{
    if (!_clip)
        return;
    // Ends the earlier voice first; its id is about to be overwritten, and then nothing could stop
    // it.
    Stop();
    _voice = AudioDevice::Current().Play(*_clip, loop, Gain(), pitch);
}

void AudioSource::Stop()
{
    if (_voice) {
        AudioDevice::Current().Stop(_voice);
        _voice = 0;
    }
}

bool AudioSource::IsPlaying() const
{
    return _voice && AudioDevice::Current().IsPlaying(_voice);
}

// A new `volume` reaches a playing voice only through this call; `pitch` isn't sent again.
void AudioSource::ApplyGain()
{
    if (_voice)
        AudioDevice::Current().SetGain(_voice, Gain());
}

void AudioSource::OnDestroy()
{
    Stop();
    if (_mixer)
        _mixer->Detach(this);
    _mixer.reset();
}

} // namespace engine
