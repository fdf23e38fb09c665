/*
 * Mixes a fixed number of 16-bit sample voices into one output buffer. Play claims a free slot and
 * returns an id, by which the other calls find the voice; Mix moves the active voices on and adds
 * them up. A slot with id 0 is free, so a voice is ended by resetting its slot. Nothing here
 * locks, so a caller that mixes on one thread and plays on another must keep the calls apart.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int voices) : _voices(static_cast<size_t>(std::max(voices, 0))) {}

int VoiceMixer::Play(Samples samples, bool loop, float gain, float rate)
{
    if (!samples || samples->empty())
        return 0;
    // With every slot taken the new sound is dropped; a playing voice is never cut off for it.
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.id == 0; });
    if (free == _voices.end())
        return 0;
    const int id = _nextId;
    // Wraps to 1, not 0, because 0 marks a free slot; adding to INT_MAX would overflow.
    _nextId = _nextId == INT_MAX ? 1 : _nextId + 1;
    // NaN fails every comparison: it plays at the normal rate.
    const float r = rate >= MIN_RATE ? std::min(rate, MAX_RATE) : (rate < MIN_RATE ? MIN_RATE : 1.f);
    *free = {id, std::move(samples), 0, 0.0, loop, std::clamp(gain, 0.f, 1.f), r};
    return id;
}

void VoiceMixer::Stop(int voice)
{
    if (Voice* v = Find(voice))
        *v = {};
}

void VoiceMixer::StopAll()
{
    std::fill(_voices.begin(), _voices.end(), Voice{});
}

void VoiceMixer::SetGain(int voice, float gain)
{
    if (Voice* v = Find(voice))
        v->gain = std::clamp(gain, 0.f, 1.f);
}

bool VoiceMixer::IsPlaying(int voice) const
{
    return Find(voice) != nullptr;
}

void VoiceMixer::Mix(int16_t* out, size_t count)
{
    // Summed as floats and clamped once at the end: 30000 + 30000 - 40000 comes out as 20000,
    // though the sum passes the 16-bit limit on the way.
    _sum.assign(count, 0.f);
    for (Voice& v : _voices) {
        if (v.id == 0)
            continue;
        if (v.rate != 1.f) {
            // False means the samples ran out, and the position may then lie past the end, so the
            // slot has to be reset before anything reads it again.
            if (!MixResampled(v, count))
                v = {};
            continue;
        }
        const std::vector<int16_t>& s = *v.samples;
        // Play refuses empty runs, so the position is always inside this one.
        for (size_t i = 0; i < count; ++i) {
            _sum[i] += static_cast<float>(s[v.position++]) * v.gain;
            // Checked right after the step, so the position is valid for the next call even when
            // this buffer ends on the last sample.
            if (v.position == s.size()) {
                if (!v.loop) {
                    // Lets go of the samples that `s` refers to, so the loop must be left at once.
                    v = {};
                    break;
                }
                v.position = 0;
            }
        }
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(_sum[i]), -32768L, 32767L));
}

// Reads between neighbouring samples in a straight line: at rate 0.5 the samples 0 and 100 come
// out as 0, 50, 100, and then 50 as the end fades into silence.
bool VoiceMixer::MixResampled(Voice& v, size_t count)
{
    const std::vector<int16_t>& s = *v.samples;
    const size_t n = s.size();
    for (size_t i = 0; i < count; ++i) {
        // The sample after the last is the first again when looping, else silence.
        const size_t next = v.position + 1 < n ? v.position + 1 : (v.loop ? 0 : n);
        const float a = static_cast<float>(s[v.position]);
        const float b = next < n ? static_cast<float>(s[next]) : 0.f;
        _sum[i] += (a + (b - a) * static_cast<float>(v.fraction)) * v.gain;
        v.fraction += v.rate;
        // Moves the whole part into the position and keeps the fraction below 1: a fraction of 0.5
        // at rate 1.5 makes 2.0, so two samples on and fraction 0.
        const double whole = std::floor(v.fraction);
        v.fraction -= whole;
        v.position += static_cast<size_t>(whole);
        if (v.position >= n) {
            if (!v.loop)
                return false;
            // A remainder, not one subtraction, as a step may be longer than a short loop:
            // position 5 in a run of 2 samples becomes 1.
            v.position %= n;
        }
    }
    return true;
}

VoiceMixer::Voice* VoiceMixer::Find(int voice)
{
    // Free slots carry id 0, so without this a search for 0 would return one of them as a playing
    // voice.
    if (voice <= 0)
        return nullptr;
    auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == _voices.end() ? nullptr : &*it;
}

const VoiceMixer::Voice* VoiceMixer::Find(int voice) const
{
    // Shares the search above, which changes nothing, so dropping const for the call does no harm.
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

} // namespace engine
