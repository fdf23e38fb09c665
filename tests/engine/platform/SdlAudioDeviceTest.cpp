// The SDL audio device on SDL's file-writing output driver: a clip in another
// rate and channel count comes out converted and whole, each time it plays
// (its file's bytes are dropped once decoded), a file that is no sound is
// refused with a log line.
#include "engine/audio/AudioClip.h"
#include "engine/platform/SdlAudioDevice.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TestWav.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;

using testing_support::ScopedEnv;

TEST(SdlAudioDevice, PlaysAClipConvertedToTheOutputAndRefusesNonSound)
{
    testing_support::TempFolder folder;
    const auto output = folder.Path() / "out.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    {
        auto device = platform::OpenSdlAudioDevice();
        ASSERT_TRUE(device) << "SDL's disk output driver should always open";

        // 0.1 s at 44.1 kHz stereo: the device mixes 22.05 kHz mono.
        const AudioClip tone("tone", testing_support::SquareWav(44100, 2, 4410, 8000), 0.1);
        for (int play = 0; play < 2; ++play) {
            const int voice = device->Play(tone, false, 1.f, 1.f);
            ASSERT_GT(voice, 0) << "play " << play;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (device->IsPlaying(voice) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_FALSE(device->IsPlaying(voice)) << "a 0.1 s clip ends";
            EXPECT_TRUE(tone.WavBytes().empty()) << "the decoded samples are the clip's one copy";
        }

        testing_support::LogCapture log;
        const AudioClip junk("junk", std::vector<uint8_t>(64, 'x'), 0.0);
        EXPECT_EQ(device->Play(junk, false, 1.f, 1.f), 0);
        EXPECT_TRUE(log.Contains(LogPriority::Error, "cannot decode 'junk'")) << log.All();
    } // closing the device flushes the file

    std::ifstream in(output, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    const auto loud = std::count_if(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 4000; });
    EXPECT_GT(loud, 3600) << "twice about 2205 samples of the tone at 22.05 kHz";
    EXPECT_LT(loud, 5200);
    const auto peak = std::abs(*std::max_element(samples.begin(), samples.end(), [](int16_t a, int16_t b) {
        return std::abs(a) < std::abs(b);
    }));
    EXPECT_GT(peak, 7000) << "the level survives the conversion";
    EXPECT_LT(peak, 10000);
}

} // namespace
