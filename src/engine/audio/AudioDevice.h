// Where sound goes: the platform's audio output in a window, nothing in a
// headless run, a recorder in tests. Voices are started from clips at a
// playback rate (1: as recorded; 0.5: half speed, an octave lower) and their
// gain can change while they play (the mixer's group volumes do that).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip from its beginning; returns a voice id (0: not started).
    virtual int Play(const AudioClip& clip, bool loop, float gain, float rate) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;

    // The device sounds are played on; a silent one until a real one is set.
    [[nodiscard]] static AudioDevice& Current();
    static void Use(std::unique_ptr<AudioDevice> device);
};

// Plays nothing; voices end after their clip's length on the real clock is
// not modelled: a voice is "playing" until stopped, or forever when looping.
class SilentAudioDevice final : public AudioDevice {
public:
    int Play(const AudioClip& clip, bool loop, float gain, float rate) override;
    void Stop(int voice) override;
    void SetGain(int, float) override {}
    [[nodiscard]] bool IsPlaying(int voice) const override;

private:
    std::vector<int> _playing;
    int _next = 1;
};

// Remembers every call, for tests of what the game plays.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Event {
        std::string action; // "play", "stop", "gain"
        std::string clip;
        float gain = 0.f;
        bool loop = false;
        float rate = 1.f;
    };
    int Play(const AudioClip& clip, bool loop, float gain, float rate) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;

    [[nodiscard]] const std::vector<Event>& Events() const noexcept { return _events; }
    [[nodiscard]] std::vector<std::string> Played() const;
    [[nodiscard]] float GainOf(int voice) const;
    void Clear() { _events.clear(); }

private:
    struct Voice {
        int id;
        std::string clip;
        float gain;
        bool playing;
    };
    std::vector<Voice> _voices;
    std::vector<Event> _events;
};

} // namespace engine
