// The voice mixer on short sample runs: what one mixed buffer holds, when
// voices end, and what a voice id still means after it ended.
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::VoiceMixer;

// Wraps the samples as shared, constant data, the form in which Play takes them.
VoiceMixer::Samples SampleRun(std::vector<int16_t> samples)
{
    return std::make_shared<const std::vector<int16_t>>(std::move(samples));
}

// Mixes one buffer and moves every voice on by that many samples, so calls in a row continue where
// the last one ended.
std::vector<int16_t> MixOnce(VoiceMixer& mixer, size_t count)
{
    std::vector<int16_t> out(count, 12345); // overwritten, never added to
    mixer.Mix(out.data(), out.size());
    return out;
}

// What one Play call needs, in the order the tables below list it.
struct Voice {
    std::vector<int16_t> samples;
    bool loop;
    float gain;
};

// Each case starts its voices together in a new mixer and compares one buffer, as long as the
// expected samples.
TEST(VoiceMixer, MixesVoicesIntoOneBuffer)
{
    struct Case {
        std::string what;
        std::vector<Voice> voices;
        std::vector<int16_t> expected;
    };
    // Halves round away from zero: 1001 at gain 0.5 is 500.5 and becomes 501, -1001 becomes -501,
    // and 3 becomes 2. Two samples of 30000 add up to 60000, which is held at 32767.
    const std::vector<Case> cases = {
        {"nothing playing is silence", {}, {0, 0, 0}},
        {"one voice, then silence after its end", {{{100, -200, 300}, false, 1.f}}, {100, -200, 300, 0, 0}},
        {"a looping voice starts again", {{{1, 2, 3}, true, 1.f}}, {1, 2, 3, 1, 2, 3, 1}},
        {"voices add up", {{{100, 100}, false, 1.f}, {{10, 20, 30}, false, 1.f}}, {110, 120, 30}},
        {"gain scales and rounds", {{{1001, -1001, 3}, false, 0.5f}}, {501, -501, 2}},
        {"gain is clamped to 0..1", {{{1000}, false, 4.f}, {{1000}, false, -1.f}}, {1000, 0}},
        {"the sum is clipped, not wrapped",
         {{{30000, -30000}, false, 1.f}, {{30000, -30000}, false, 1.f}},
         {32767, -32768, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMixer mixer(4);
        for (const Voice& v : c.voices)
            EXPECT_GT(mixer.Play(SampleRun(v.samples), v.loop, v.gain), 0);
        EXPECT_EQ(MixOnce(mixer, c.expected.size()), c.expected);
    }
}

// The rate is how far a voice moves through its samples per output sample; positions between two
// samples are interpolated.
TEST(VoiceMixer, PlaysAtItsRateBetweenTheSamples)
{
    struct Case {
        std::string what;
        std::vector<int16_t> samples;
        bool loop;
        float rate;
        std::vector<int16_t> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At half rate the positions are 0, 0.5, 1, 1.5, 2 and 2.5. The last lies halfway between 200
    // and the silence after it, giving 100, while a loop blends back into its first sample
    // instead. The rate of 0 drops 800 by 100 per output sample, so the slowest rate is one
    // eighth.
    const std::vector<Case> cases = {
        {"half rate: twice as long, the halfway samples interpolated, fading to silence after the last",
         {0, 100, 200}, false, 0.5f, {0, 50, 100, 150, 200, 100, 0, 0}},
        {"double rate: every other sample, half as long", {0, 100, 200, 300, 400}, false, 2.f, {0, 200, 400, 0}},
        {"a looping voice at half rate runs from its last sample back into its first",
         {0, 100}, true, 0.5f, {0, 50, 100, 50, 0, 50}},
        {"a rate of 0 would never end: it is held at the slowest", {800}, false, 0.f,
         {800, 700, 600, 500, 400, 300, 200, 100, 0}},
        {"no number is the normal rate", {1, 2, 3}, false, nan, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMixer mixer(2);
        const int voice = mixer.Play(SampleRun(c.samples), c.loop, 1.f, c.rate);
        ASSERT_GT(voice, 0);
        EXPECT_EQ(MixOnce(mixer, c.expected.size()), c.expected);
        // Each expected run of a voice that does not loop reaches past its end, so by now just the
        // looping ones still play.
        EXPECT_EQ(mixer.IsPlaying(voice), c.loop);
    }
}

// Follows two places through a full mixer, an ended voice, reuse of its place and a stop of
// everything. Play returns 0 when it starts nothing, so 0 never names a voice.
TEST(VoiceMixer, VoicesEndAndTheirIdsGoStale)
{
    VoiceMixer mixer(2);
    const int first = mixer.Play(SampleRun({1, 1, 1, 1}), false, 1.f);
    const int looping = mixer.Play(SampleRun({5}), true, 1.f);
    EXPECT_EQ(mixer.Play(SampleRun({9}), false, 1.f), 0) << "every voice is busy";
    EXPECT_EQ(mixer.Play(SampleRun({}), false, 1.f), 0) << "nothing to play";
    EXPECT_EQ(mixer.Play(nullptr, false, 1.f), 0);

    // Both voices sound: 1 and 5 make 6. The first has two samples left, which the next buffer
    // uses up.
    EXPECT_EQ(MixOnce(mixer, 2), (std::vector<int16_t>{6, 6}));
    mixer.SetGain(looping, 0.f);
    EXPECT_EQ(MixOnce(mixer, 2), (std::vector<int16_t>{1, 1})) << "a gain change applies from the next sample";
    // The voice counts as ended in the same mix that takes its last sample, with no further call
    // needed to free its place.
    EXPECT_FALSE(mixer.IsPlaying(first)) << "ended exactly at the end of the buffer";
    EXPECT_TRUE(mixer.IsPlaying(looping));

    const int second = mixer.Play(SampleRun({7, 7}), false, 1.f);
    EXPECT_GT(second, 0) << "the ended voice's place is free";
    // The new voice takes over the place but gets a new id, which is how the mixer can tell an old
    // id from the current one.
    EXPECT_NE(second, first);
    mixer.Stop(first); // stale: must not touch the voice now in its place
    mixer.SetGain(first, 0.f);
    EXPECT_TRUE(mixer.IsPlaying(second));
    // Still 7 at full gain, so the stale gain change had no effect either; the looping voice adds
    // nothing at gain 0.
    EXPECT_EQ(MixOnce(mixer, 1), (std::vector<int16_t>{7}));

    mixer.Stop(looping);
    EXPECT_FALSE(mixer.IsPlaying(looping));
    // The second voice still has one sample to play, so this ends it early.
    mixer.StopAll();
    EXPECT_FALSE(mixer.IsPlaying(second));
    // Ids that Play never gives to a voice are answered with false, so a failed Play's 0 can be
    // asked about like the rest.
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_FALSE(mixer.IsPlaying(-3));
    EXPECT_EQ(MixOnce(mixer, 2), (std::vector<int16_t>{0, 0}));
}

} // namespace
