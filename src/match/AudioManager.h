// Owns the game's sounds: music outside matches, crowd noise in them, and the
// one-shot effects of a kick. It reacts to the hub's events while enabled and
// applies the music and sound switches through the mixer's two volume
// parameters. Every effect the match's events play is announced through
// EffectPlayed, so that a replay can play it again later (PlayEffect, at the
// replay's pitch). One per "Stadium" scene, built by CreateIn.
#pragma once

#include "base/GoalPostArea.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>

namespace App {

class AudioManager : public engine::Component {
public:
    // The cached instance; searched for in the scene when none is cached.
    [[nodiscard]] static AudioManager* Ins();
    // Builds the manager with its sources under `parent`, routed to a new mixer.
    static AudioManager* CreateIn(engine::GameObject* parent);

    // The one-shot effects of a kick.
    enum class Effect : uint8_t { Kick, Post, Keeper, Cheer, Groan, Commentator, Whistle };
    static constexpr size_t EFFECT_COUNT = 7;

    // Raised for each effect the game's events play (not for PlayEffect).
    [[nodiscard]] static engine::Event<Effect>& EffectPlayed();

    std::shared_ptr<engine::AudioMixer> MyAudioMixer;
    engine::Ref<engine::AudioSource> BgMusic;
    engine::Ref<engine::AudioSource> CrowdNoise;
    engine::Ref<engine::AudioSource> BallIsKicked;
    engine::Ref<engine::AudioSource> BallHitsPost;
    engine::Ref<engine::AudioSource> BallHitsGK;
    engine::Ref<engine::AudioSource> CrowdGoal;
    engine::Ref<engine::AudioSource> CrowdMiss;
    engine::Ref<engine::AudioSource> CommentatorScreams;
    engine::Ref<engine::AudioSource> Whistle;

    // The screen flow calls this when the match screen opens.
    void StartMatch();

    // Reads the switches into "musicVol" and "sfxVol" (0 dB on, -80 dB off).
    void ApplyVolumes();

    // Plays an effect at `pitch` (0.5: half speed, an octave lower), unannounced.
    void PlayEffect(Effect effect, float pitch);
    // Silences every one-shot effect (the crowd's noise and the music go on).
    void StopEffects();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnChangeMusicVol();
    void OnChangeSFXVol();
    void OnShoot(bool isFake);
    void OnFinishShoot(bool isFake, bool isGoal, Stadium::GoalPostArea area);
    void OnHitPost();
    void OnHitGK();
    void OnEndMatch();
    void OnWinMatch();
    void OnWhistle();

    [[nodiscard]] const engine::Ref<engine::AudioSource>& SourceOf(Effect effect) const;
    // Plays an effect at its own pitch and announces it.
    void PlayLive(Effect effect);
    static void Play(const engine::Ref<engine::AudioSource>& source);
    static void Stop(const engine::Ref<engine::AudioSource>& source);

    static inline engine::Ref<AudioManager> _ins;
};

} // namespace App
