// Mixes the sounds that play at once into one 16-bit stream: a fixed number
// of voices, each reading a shared run of samples with its own gain, looping
// or not. Owned by the platform's audio device, which locks around every call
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

    // Starts a voice from the first sample; returns its id (> 0), or 0 when
    // every voice is busy or there is nothing to play.
    int Play(Samples samples, bool loop, float gain);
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
        bool loop = false;
        float gain = 0.f;
    };
    Voice* Find(int voice);
    [[nodiscard]] const Voice* Find(int voice) const;

    std::vector<Voice> _voices;
    std::vector<float> _sum;
    int _nextId = 1;
};

} // namespace engine
