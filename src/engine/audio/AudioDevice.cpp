/*
 * Keeps the one device that sounds go to, and implements two that make no sound. The silent one
 * tracks just the ids of voices not yet stopped; the recording one also logs starts, stops and
 * gain changes in the order they came. Both number voices from 1, because 0 means that nothing was
 * started.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Slot()
{
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
} // namespace

AudioDevice& AudioDevice::Current() { return *Slot(); }
void AudioDevice::Use(std::unique_ptr<AudioDevice> device)
{
    // Null brings back the silent device, so the slot is never empty and Current() can always
    // dereference it. The old device is destroyed here: references taken from Current() before
    // this call end with it.
    Slot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

int SilentAudioDevice::Play(const AudioClip&, bool, float, float)
{
    _playing.push_back(_next);
    return _next++;
}

void SilentAudioDevice::Stop(int voice) { std::erase(_playing, voice); }

bool SilentAudioDevice::IsPlaying(int voice) const
{
    return std::find(_playing.begin(), _playing.end(), voice) != _playing.end();
}

int RecordingAudioDevice::Play(const AudioClip& clip, bool loop, float gain, float rate)
{
    // The id is the voice's index plus one, and voices are never erased, so id 3 stays
    // `_voices[2]`. Clear() empties the events alone and leaves earlier ids valid.
    const int id = static_cast<int>(_voices.size()) + 1;
    _voices.push_back({id, clip.Name(), gain, true});
    _events.push_back({"play", clip.Name(), gain, loop, rate});
    return id;
}

void RecordingAudioDevice::Stop(int voice)
{
    if (voice < 1 || voice > static_cast<int>(_voices.size()))
        return;
    auto& v = _voices[static_cast<size_t>(voice - 1)];
    // Stopping a voice that has already stopped logs nothing, so each voice has at most one "stop"
    // event.
    if (v.playing)
        _events.push_back({"stop", v.clip, v.gain, false});
    v.playing = false;
}

void RecordingAudioDevice::SetGain(int voice, float gain)
{
    if (voice < 1 || voice > static_cast<int>(_voices.size()))
        return;
    auto& v = _voices[static_cast<size_t>(voice - 1)];
    // Kept and logged for a stopped voice too, so GainOf gives the last gain set, whether or not
    // the voice still plays.
    v.gain = gain;
    _events.push_back({"gain", v.clip, gain, false});
}

bool RecordingAudioDevice::IsPlaying(int voice) const
{
    return voice >= 1 && voice <= static_cast<int>(_voices.size()) && _voices[static_cast<size_t>(voice - 1)].playing;
}

std::vector<std::string> RecordingAudioDevice::Played() const
{
    std::vector<std::string> out;
    for (const auto& e : _events)
        if (e.action == "play")
            out.push_back(e.clip);
    return out;
}

float RecordingAudioDevice::GainOf(int voice) const
{
    return voice >= 1 && voice <= static_cast<int>(_voices.size()) ? _voices[static_cast<size_t>(voice - 1)].gain : 0.f;
}

} // namespace engine
