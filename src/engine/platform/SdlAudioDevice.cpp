#include "engine/platform/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

namespace engine::platform {
namespace {

constexpr int kChannels = 32;

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() : _voiceOnChannel(kChannels, 0) {}
    ~SdlAudioDevice() override
    {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Play(const AudioClip& clip, bool loop, float gain) override
    {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk)
            return 0;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels)
            return 0;
        const int voice = _next++;
        _voiceOnChannel[static_cast<size_t>(channel)] = voice;
        Mix_Volume(channel, ToMixVolume(gain));
        return voice;
    }

    void Stop(int voice) override
    {
        if (int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            _voiceOnChannel[static_cast<size_t>(ch)] = 0;
        }
    }

    void SetGain(int voice, float gain) override
    {
        if (int ch = ChannelOf(voice); ch >= 0)
            Mix_Volume(ch, ToMixVolume(gain));
    }

    bool IsPlaying(int voice) const override
    {
        const int ch = ChannelOf(voice);
        return ch >= 0 && Mix_Playing(ch);
    }

private:
    static int ToMixVolume(float gain) { return static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME); }

    int ChannelOf(int voice) const
    {
        if (voice <= 0)
            return -1;
        auto it = std::find(_voiceOnChannel.begin(), _voiceOnChannel.end(), voice);
        return it == _voiceOnChannel.end() ? -1 : static_cast<int>(it - _voiceOnChannel.begin());
    }

    static Mix_Chunk* ChunkOf(const AudioClip& clip)
    {
        auto& mutableClip = const_cast<AudioClip&>(clip);
        if (!mutableClip.platformData) {
            const auto& bytes = clip.WavBytes();
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!chunk) {
                Log::Write(LogPriority::Error, "[SdlAudioDevice] cannot decode '" + clip.Name() + "': " + Mix_GetError());
                return nullptr;
            }
            mutableClip.platformData = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        }
        return static_cast<Mix_Chunk*>(mutableClip.platformData.get());
    }

    std::vector<int> _voiceOnChannel;
    int _next = 1;
};

} // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(LogPriority::Warning, std::string("[Audio] no audio output: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Write(LogPriority::Warning, std::string("[Audio] cannot open the mixer: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlAudioDevice>();
}

} // namespace engine::platform
