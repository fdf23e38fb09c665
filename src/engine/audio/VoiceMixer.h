// Mixes the sounds that play at once into one 16-bit stream: a fixed number
// of voices, each reading a shared run of samples with its own gain and
// playback rate, looping or not. A rate below 1 plays slower and lower (the
// samples are read at that step, linearly interpolated), as a tape would. Owned by the platform's audio device, which locks around every call
// (the mix runs on the audio thread); it needs no device, so tests drive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class VoiceMixer {
public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;

    explicit VoiceMixer(int voices);

    // The rates a voice plays at; others are clamped into this range.
    static constexpr float MIN_RATE = 0.125f;
    static constexpr float MAX_RATE = 8.f;

    // Starts a voice from the first sample; returns its id (> 0), or 0 when
    // every voice is busy or there is nothing to play. `rate` 1 plays the
    // samples as they are, 0.5 at half speed and an octave lower.
    int Play(Samples samples, bool loop, float gain, float rate = 1.f);
    void Stop(int voice);
    void StopAll();
    void SetGain(int voice, float gain);
    [[nodiscard]] bool IsPlaying(int voice) const;

    // Writes the next `count` samples of the sum of all voices into `out`
    // (silence when none plays); a voice that is not looping ends after its
    // last sample.
    void Mix(int16_t* out, size_t count);

private:
    struct Voice {
        int id = 0; // 0: free
        Samples samples;
        size_t position = 0;
        double fraction = 0.0; // between `position` and the next sample, at rates other than 1
        bool loop = false;
        float gain = 0.f;
        float rate = 1.f;
    };
    // Adds `count` samples of a voice at a rate other than 1; false once it ended.
    bool MixResampled(Voice& v, size_t count);
    Voice* Find(int voice);
    [[nodiscard]] const Voice* Find(int voice) const;

    std::vector<Voice> _voices;
    std::vector<float> _sum;
    int _nextId = 1;
};

} // namespace engine
