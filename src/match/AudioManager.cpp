/*
 * Plays music, crowd noise and effects in answer to game events. CreateIn builds one source per
 * sound, routed through a mixer with a music and an effects group, and activates the manager once
 * its fields are filled. While enabled it listens to the app's actions; those handlers play
 * effects through PlayLive, which also raises EffectPlayed, whereas PlayEffect alone raises
 * nothing. StartMatch and OnEndMatch swap the music and crowd loops.
 */
#include "match/AudioManager.h"

#include "base/AppActions.h"
#include "base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "persistence/LocalData.h"

namespace App {
namespace {

// Mixer levels in decibels: 0 leaves the sound unchanged, and -80 scales its amplitude by 0.0001,
// which is practically silent.
constexpr float kOnDb = 0.f;
constexpr float kOffDb = -80.f;

engine::AudioSource* MakeSource(engine::GameObject* parent, const char* name, const char* clip,
                                const std::shared_ptr<engine::AudioMixer>& mixer, const char* group, bool loop)
{
    // Each sound has its own child object and source, so different effects can overlap and keep
    // their own pitch.
    auto* source = engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Load(clip));
    source->SetOutput(mixer, group);
    source->loop = loop;
    return source;
}

} // namespace

engine::Event<AudioManager::Effect>& AudioManager::EffectPlayed()
{
    // Created on first use and shared by all managers, so listeners can subscribe before one
    // exists.
    static engine::Event<Effect> event;
    return event;
}

AudioManager* AudioManager::Ins()
{
    // Searches the world again once the cached manager is no longer usable; the result is null if
    // none is found.
    if (!_ins.IsUsable())
        _ins = engine::FindObjectOfType<AudioManager>();
    return _ins.Get();
}

AudioManager* AudioManager::CreateIn(engine::GameObject* parent)
{
    engine::GameObject* host = engine::GameObject::Create("AudioManager", parent);
    auto mixer = std::make_shared<engine::AudioMixer>();
    // The second name is the parameter ApplyVolumes writes, so the two places must agree.
    mixer->AddGroup("Music", "musicVol");
    mixer->AddGroup("SFX", "sfxVol");
    // The sources come first so that the manager's OnEnable finds them set.
    auto* bg = MakeSource(host, "BgMusic", "Sounds/music", mixer, "Music", true);
    auto* crowd = MakeSource(host, "CrowdNoise", "Sounds/crowd", mixer, "SFX", true);
    auto* kick = MakeSource(host, "BallIsKicked", "Sounds/kick", mixer, "SFX", false);
    auto* post = MakeSource(host, "BallHitsPost", "Sounds/post", mixer, "SFX", false);
    auto* gk = MakeSource(host, "BallHitsGK", "Sounds/keeper", mixer, "SFX", false);
    auto* cheer = MakeSource(host, "CrowdGoal", "Sounds/cheer", mixer, "SFX", false);
    auto* groan = MakeSource(host, "CrowdMiss", "Sounds/groan", mixer, "SFX", false);
    auto* shout = MakeSource(host, "CommentatorScreams", "Sounds/commentator", mixer, "SFX", false);
    auto* whistle = MakeSource(host, "Whistle", "Sounds/whistle", mixer, "SFX", false);
    crowd->volume = 0.6f;

    // The host is off while the manager is added and filled; switching it on below lets OnEnable
    // run with everything assigned.
    host->SetActive(false);
    auto* manager = host->AddComponent<AudioManager>();
    manager->MyAudioMixer = mixer;
    manager->BgMusic = bg;
    manager->CrowdNoise = crowd;
    manager->BallIsKicked = kick;
    manager->BallHitsPost = post;
    manager->BallHitsGK = gk;
    manager->CrowdGoal = cheer;
    manager->CrowdMiss = groan;
    manager->CommentatorScreams = shout;
    manager->Whistle = whistle;
    host->SetActive(true);
    return manager;
}

void AudioManager::OnEnable()
{
    // Each subscription needs its counterpart in OnDisable; otherwise a disabled manager would
    // still be called and enabling it again would add the handler twice.
    AppActions::ChangeMusicVol().Add(this, &AudioManager::OnChangeMusicVol);
    AppActions::ChangeSFXVol().Add(this, &AudioManager::OnChangeSFXVol);
    AppActions::Shoot().Add(this, &AudioManager::OnShoot);
    AppActions::FinishShoot().Add(this, &AudioManager::OnFinishShoot);
    AppActions::HitPost().Add(this, &AudioManager::OnHitPost);
    AppActions::HitGK().Add(this, &AudioManager::OnHitGK);
    AppActions::EndMatch().Add(this, &AudioManager::OnEndMatch);
    AppActions::WinMatch().Add(this, &AudioManager::OnWinMatch);
    AppActions::Whistle().Add(this, &AudioManager::OnWhistle);
}

void AudioManager::OnDisable()
{
    AppActions::ChangeMusicVol().Remove(this, &AudioManager::OnChangeMusicVol);
    AppActions::ChangeSFXVol().Remove(this, &AudioManager::OnChangeSFXVol);
    AppActions::Shoot().Remove(this, &AudioManager::OnShoot);
    AppActions::FinishShoot().Remove(this, &AudioManager::OnFinishShoot);
    AppActions::HitPost().Remove(this, &AudioManager::OnHitPost);
    AppActions::HitGK().Remove(this, &AudioManager::OnHitGK);
    AppActions::EndMatch().Remove(this, &AudioManager::OnEndMatch);
    AppActions::WinMatch().Remove(this, &AudioManager::OnWinMatch);
    AppActions::Whistle().Remove(this, &AudioManager::OnWhistle);
}

void AudioManager::Start()
{
    ApplyVolumes();
    Play(BgMusic);
}

void AudioManager::OnDestroy()
{
    // Cleared only if it points here, so destroying a spare manager leaves the current one cached.
    if (_ins.Get() == this)
        _ins.Reset();
}

void AudioManager::ApplyVolumes()
{
    if (!MyAudioMixer)
        return;
    // Muting only lowers the group's level. The sources keep playing, so music switched back on
    // resumes further along the track.
    MyAudioMixer->SetFloat("musicVol", LocalData::IsMusicOn().GetBool() ? kOnDb : kOffDb);
    MyAudioMixer->SetFloat("sfxVol", LocalData::IsSoundOn().GetBool() ? kOnDb : kOffDb);
}

const engine::Ref<engine::AudioSource>& AudioManager::SourceOf(Effect effect) const
{
    switch (effect) {
    case Effect::Kick: return BallIsKicked;
    case Effect::Post: return BallHitsPost;
    case Effect::Keeper: return BallHitsGK;
    case Effect::Cheer: return CrowdGoal;
    case Effect::Groan: return CrowdMiss;
    case Effect::Commentator: return CommentatorScreams;
    case Effect::Whistle: return Whistle;
    }
    // Reached only by a value outside the cases above, since some reference has to be returned.
    return Whistle;
}

void AudioManager::PlayEffect(Effect effect, float pitch)
{
    if (auto* s = SourceOf(effect).Get()) {
        // Set on every play because the source is reused: without it a live effect would keep the
        // pitch of an earlier PlayEffect call.
        s->pitch = pitch;
        s->Play();
    }
}

void AudioManager::PlayLive(Effect effect)
{
    PlayEffect(effect, 1.f);
    EffectPlayed().Raise(effect);
}

void AudioManager::StopEffects()
{
    // Casts 0 to EFFECT_COUNT - 1 to Effect, so the enumerators must run without gaps from 0. The
    // music and crowd loops are not among them and play on.
    for (size_t i = 0; i < EFFECT_COUNT; ++i)
        Stop(SourceOf(static_cast<Effect>(i)));
}

void AudioManager::Play(const engine::Ref<engine::AudioSource>& source)
{
    if (auto* s = source.Get())
        s->Play();
}

void AudioManager::Stop(const engine::Ref<engine::AudioSource>& source)
{
    if (auto* s = source.Get())
        s->Stop();
}

void AudioManager::StartMatch()
{
    Stop(BgMusic);
    Play(CrowdNoise);
}

void AudioManager::OnChangeMusicVol() { ApplyVolumes(); }
void AudioManager::OnChangeSFXVol() { ApplyVolumes(); }

void AudioManager::OnShoot(bool isFake)
{
    // A fake shot makes no sound and raises no EffectPlayed.
    if (!isFake)
        PlayLive(Effect::Kick);
}

void AudioManager::OnFinishShoot(bool isFake, bool isGoal, Stadium::GoalPostArea)
{
    if (isFake)
        return;
    // The whistle sounds for every real shot. A goal raises EffectPlayed three times, for whistle,
    // cheer and commentator; a miss raises it twice.
    PlayLive(Effect::Whistle);
    if (isGoal) {
        PlayLive(Effect::Cheer);
        PlayLive(Effect::Commentator);
    } else {
        PlayLive(Effect::Groan);
    }
}

void AudioManager::OnHitPost() { PlayLive(Effect::Post); }
void AudioManager::OnHitGK() { PlayLive(Effect::Keeper); }
void AudioManager::OnWinMatch() { PlayLive(Effect::Cheer); }
void AudioManager::OnWhistle() { PlayLive(Effect::Whistle); }

void AudioManager::OnEndMatch()
{
    // Reverses StartMatch; effects still sounding are left to finish.
    Stop(CrowdNoise);
    Play(BgMusic);
}

} // namespace App
