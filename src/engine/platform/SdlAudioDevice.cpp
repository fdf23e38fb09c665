#include "engine/platform/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace engine::platform {
namespace {

constexpr int kVoices = 32;
// The shipped sounds are 22 kHz mono: mixed in that format, they need no
// conversion and no more memory than their files; SDL converts the mixed
// stream to whatever the output takes.
constexpr int kRate = 22050;
constexpr Uint8 kChannels = 1;
constexpr Uint16 kBufferFrames = 512; // about 23 ms

// A clip's samples in the device's format, kept with the clip.
struct DecodedClip {
    std::vector<int16_t> samples;
};

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() : _mixer(kVoices) {}

    ~SdlAudioDevice() override
    {
        if (_device)
            SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open()
    {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = kBufferFrames;
        want.callback = &SdlAudioDevice::Fill;
        want.userdata = this;
        // No changes allowed: SDL adapts the stream to the hardware itself.
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (_device == 0)
            return false;
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    int Play(const AudioClip& clip, bool loop, float gain, float rate) override
    {
        VoiceMixer::Samples samples = SamplesOf(clip);
        if (!samples)
            return 0;
        SDL_LockAudioDevice(_device);
        const int voice = _mixer.Play(std::move(samples), loop, gain, rate);
        SDL_UnlockAudioDevice(_device);
        return voice;
    }

    void Stop(int voice) override
    {
        SDL_LockAudioDevice(_device);
        _mixer.Stop(voice);
        SDL_UnlockAudioDevice(_device);
    }

    void SetGain(int voice, float gain) override
    {
        SDL_LockAudioDevice(_device);
        _mixer.SetGain(voice, gain);
        SDL_UnlockAudioDevice(_device);
    }

    bool IsPlaying(int voice) const override
    {
        SDL_LockAudioDevice(_device);
        const bool playing = _mixer.IsPlaying(voice);
        SDL_UnlockAudioDevice(_device);
        return playing;
    }

private:
    static void SDLCALL Fill(void* self, Uint8* stream, int bytes)
    {
        static_cast<SdlAudioDevice*>(self)->_mixer.Mix(reinterpret_cast<int16_t*>(stream),
                                                       static_cast<size_t>(bytes) / sizeof(int16_t));
    }

    // Decoded on first play and kept with the clip in place of its file's
    // bytes (one copy of a sound, not two); a voice holds its own reference,
    // so a clip that goes while it plays leaves nothing dangling.
    static VoiceMixer::Samples SamplesOf(const AudioClip& clip)
    {
        auto& mutableClip = const_cast<AudioClip&>(clip);
        if (!mutableClip.platformData) {
            auto decoded = Decode(clip);
            if (!decoded)
                return nullptr;
            mutableClip.platformData = std::move(decoded);
            mutableClip.ReleaseWavBytes();
        }
        auto decoded = std::static_pointer_cast<const DecodedClip>(mutableClip.platformData);
        return VoiceMixer::Samples(decoded, &decoded->samples);
    }

    static std::shared_ptr<DecodedClip> Decode(const AudioClip& clip)
    {
        const auto& bytes = clip.WavBytes();
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
            Log::Write(LogPriority::Error, "[SdlAudioDevice] cannot decode '" + clip.Name() + "': " + SDL_GetError());
            return nullptr;
        }
        SDL_AudioCVT cvt{};
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels, kRate) < 0) {
            Log::Write(LogPriority::Error, "[SdlAudioDevice] cannot convert '" + clip.Name() + "': " + SDL_GetError());
            SDL_FreeWAV(buffer);
            return nullptr;
        }
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(work.data(), buffer, length);
        SDL_FreeWAV(buffer);
        size_t converted = length;
        if (cvt.needed) {
            cvt.buf = work.data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) != 0) {
                Log::Write(LogPriority::Error, "[SdlAudioDevice] cannot convert '" + clip.Name() + "': " + SDL_GetError());
                return nullptr;
            }
            converted = static_cast<size_t>(cvt.len_cvt);
        }
        auto decoded = std::make_shared<DecodedClip>();
        decoded->samples.resize(converted / sizeof(int16_t));
        std::memcpy(decoded->samples.data(), work.data(), decoded->samples.size() * sizeof(int16_t));
        return decoded;
    }

    VoiceMixer _mixer;
    SDL_AudioDeviceID _device = 0;
};

} // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(LogPriority::Warning, std::string("[Audio] no audio output: ") + SDL_GetError());
        return nullptr;
    }
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open()) {
        Log::Write(LogPriority::Warning, std::string("[Audio] cannot open the output: ") + SDL_GetError());
        return nullptr; // the device's destructor closes the subsystem again
    }
    return device;
}

} // namespace engine::platform
