/*
 * Checks sound from the file's bytes to the device: the length read from WAV data, group volumes
 * on playing sources, and the pitch a voice starts with. The source tests install a recording
 * device, which notes starts, stops, gains and rates for the test to read. They put null back at
 * the end, because the device is shared by the whole process.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace engine;
using testing_support::SquareWav;

TEST(AudioClip, ReadsTheLengthOfPcmWavAndRefusesTheRest)
{
    // 22050 mono samples at 22050 per second last one second. Refused data gives a negative
    // length, which no real clip can have.
    EXPECT_DOUBLE_EQ(AudioClip::WavLength(SquareWav(22050, 1, 22050)), 1.0);
    auto truncated = SquareWav(22050, 1, 22050);
    // Keeps the 44 header bytes and 11025 samples of two bytes each, half of what the header still
    // announces.
    truncated.resize(44 + 11025 * 2);
    EXPECT_DOUBLE_EQ(AudioClip::WavLength(truncated), 0.5) << "a short file plays what it has";
    EXPECT_LT(AudioClip::WavLength({}), 0.0);
    std::vector<uint8_t> junk(100, 'x');
    EXPECT_LT(AudioClip::WavLength(junk), 0.0);
    auto bogusChunk = SquareWav(22050, 1, 10);
    // These four bytes hold the format chunk's size, lowest byte first, and now claim far more
    // than the file contains.
    bogusChunk[16] = 0xff; bogusChunk[17] = 0xff; bogusChunk[18] = 0xff; bogusChunk[19] = 0x7f;
    EXPECT_LT(AudioClip::WavLength(bogusChunk), 0.0) << "a chunk size past the end is refused";

    testing_support::HeadlessGame game;
    testing_support::LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/no_such_sound"), nullptr);
    EXPECT_TRUE(log.Contains(LogPriority::Error, "no sound"));
}

TEST(AudioMixer, GroupVolumeChangesPlayingSourcesWithoutRestartingThem)
{
    testing_support::HeadlessGame game;
    auto recorder = std::make_unique<RecordingAudioDevice>();
    // The device takes over ownership on the next line, so the test keeps a plain pointer to read
    // the recording. It is for use only while that device is installed.
    RecordingAudioDevice* rec = recorder.get();
    AudioDevice::Use(std::move(recorder));

    auto mixer = std::make_shared<AudioMixer>();
    mixer->AddGroup("Music", "musicVol");
    mixer->AddGroup("SFX", "sfxVol");
    // Set before the source plays, so the voice has to start muted: -80 dB becomes a gain of
    // exactly 0, and 0 dB later becomes 1.
    ASSERT_TRUE(mixer->SetFloat("musicVol", -80.f));
    EXPECT_FALSE(mixer->SetFloat("nope", 0.f));

    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(std::make_shared<AudioClip>("music", SquareWav(22050, 1, 10), 0.0));
    music->SetOutput(mixer, "Music");
    music->loop = true;
    music->Play();
    EXPECT_TRUE(music->IsPlaying()) << "muted sources still play";
    EXPECT_EQ(rec->GainOf(1), 0.f);
    mixer->SetFloat("musicVol", 0.f);
    EXPECT_FLOAT_EQ(rec->GainOf(1), 1.f);
    EXPECT_EQ(rec->Played().size(), 1u) << "not restarted";
    // Starts at 1 so that the 0 read back proves GetFloat wrote it.
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("musicVol", db));
    EXPECT_EQ(db, 0.f);

    // The frame after Destroy lets the object go, and the last event recorded is then the stop of
    // its voice.
    Destroy(music->GetGameObject());
    game.RunFrames(1);
    EXPECT_EQ(rec->Events().back().action, "stop");
    mixer->SetFloat("musicVol", -10.f); // the destroyed source is no longer attached
    AudioDevice::Use(nullptr);
}

TEST(AudioSource, StartsItsClipAtItsPitch)
{
    testing_support::HeadlessGame game;
    auto recorder = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice* rec = recorder.get();
    AudioDevice::Use(std::move(recorder));

    auto* source = GameObject::Create("Kick")->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("kick", SquareWav(22050, 1, 10), 0.0));
    source->Play();
    // Pitch is read when Play starts a voice: the first keeps rate 1, and the second Play starts
    // another at 0.5.
    source->pitch = 0.5f;
    EXPECT_FLOAT_EQ(rec->Events().back().rate, 1.f) << "a pitch change does not touch the voice already playing";
    source->Play();
    ASSERT_EQ(rec->Played().size(), 2u);
    EXPECT_FLOAT_EQ(rec->Events().back().rate, 0.5f);
    AudioDevice::Use(nullptr);
}

} // namespace
