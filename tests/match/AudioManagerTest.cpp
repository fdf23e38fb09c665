/*
 * Raises the match's global events and compares what an AudioManager then plays, as noted by a
 * recording audio device. The fixture installs that device before any manager exists; Build
 * creates a manager, runs a frame so that it starts up, and clears the record, so each test sees
 * only what its own events cause. Sounds are compared by clip name and in order, while the pitch
 * and gain checks read the single recorded events.
 */
#include "base/AppActions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/GameObject.h"
#include "match/AudioManager.h"
#include "persistence/LocalData.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace App;
using Area = App::Stadium::GoalPostArea;
using Played = std::vector<std::string>;

struct AudioManagerTest : ::testing::Test {
    AudioManagerTest()
    {
        auto device = std::make_unique<engine::RecordingAudioDevice>();
        // The pointer is taken before the move, which hands the device over and leaves the local
        // one empty.
        rec = device.get();
        engine::AudioDevice::Use(std::move(device));
    }
    ~AudioManagerTest() override { engine::AudioDevice::Use(nullptr); }

    AudioManager* Build()
    {
        AudioManager* m = AudioManager::CreateIn(engine::GameObject::Create("Stadium"));
        game.RunFrames(1);
        // The first frame already starts the music; without this it would head every list
        // compared.
        rec->Clear();
        return m;
    }

    testing_support::HeadlessGame game;
    engine::RecordingAudioDevice* rec = nullptr;
};

TEST_F(AudioManagerTest, ReactsToTheMatchEvents)
{
    AudioManager* m = Build();
    EXPECT_EQ(AudioManager::Ins(), m);
    m->StartMatch();
    AppActions::Whistle().Raise();
    AppActions::Shoot().Raise(false);
    AppActions::HitPost().Raise();
    AppActions::HitGK().Raise();
    // A goal gives three sounds, whistle, cheer and commentator; the miss after it gives whistle
    // and groan.
    AppActions::FinishShoot().Raise(false, true, Area::CornerLeft);
    AppActions::FinishShoot().Raise(false, false, Area::None);
    AppActions::WinMatch().Raise();
    AppActions::EndMatch().Raise();
    EXPECT_EQ(rec->Played(), (Played{"Sounds/crowd", "Sounds/whistle", "Sounds/kick", "Sounds/post", "Sounds/keeper",
                                     "Sounds/whistle", "Sounds/cheer", "Sounds/commentator", "Sounds/whistle",
                                     "Sounds/groan", "Sounds/cheer", "Sounds/music"}));
    // The end of the match swaps the two loops: the crowd falls silent and the music is back.
    EXPECT_FALSE(m->CrowdNoise->IsPlaying());
    EXPECT_TRUE(m->BgMusic->IsPlaying());
}

// What a replay needs: the effects the match plays are announced; played
// again at half pitch they are not; stopping them leaves the crowd's noise.
TEST_F(AudioManagerTest, AnnouncesTheMatchsEffectsAndPlaysThemAgainAtAPitch)
{
    using Effect = AudioManager::Effect;
    struct Listener {
        std::vector<Effect> heard;
        void OnEffect(Effect e) { heard.push_back(e); }
    } listener;
    // The event is static, so a listener can connect before there is a manager.
    engine::Connection c = AudioManager::EffectPlayed().Connect(&listener, &Listener::OnEffect);
    AudioManager* m = Build();
    m->StartMatch();
    AppActions::Shoot().Raise(false);
    AppActions::HitPost().Raise();
    AppActions::FinishShoot().Raise(false, true, Area::Top);
    // The crowd noise begun by StartMatch is missing here: it is played but not announced as an
    // effect.
    EXPECT_EQ(listener.heard,
              (std::vector<Effect>{Effect::Kick, Effect::Post, Effect::Whistle, Effect::Cheer, Effect::Commentator}));

    rec->Clear();
    m->PlayEffect(Effect::Kick, 0.5f);
    m->PlayEffect(Effect::Groan, 0.5f);
    EXPECT_EQ(listener.heard.size(), 5u) << "a replayed effect is not announced again";
    ASSERT_EQ(rec->Played(), (Played{"Sounds/kick", "Sounds/groan"}));
    // Other actions, such as gain changes, share the same record, so only the play entries are
    // compared.
    for (const auto& e : rec->Events())
        if (e.action == "play") {
            EXPECT_FLOAT_EQ(e.rate, 0.5f) << e.clip;
        }

    m->StopEffects();
    EXPECT_FALSE(m->BallIsKicked->IsPlaying());
    EXPECT_FALSE(m->CrowdMiss->IsPlaying());
    EXPECT_TRUE(m->CrowdNoise->IsPlaying());
    rec->Clear();
    // The kick was last played at 0.5; a live one must set the rate back to 1 and not inherit the
    // replay's.
    AppActions::Shoot().Raise(false);
    ASSERT_FALSE(rec->Events().empty());
    EXPECT_FLOAT_EQ(rec->Events().back().rate, 1.f) << "the live kick at its own pitch again";
}

TEST_F(AudioManagerTest, DecoyBallsAreSilent)
{
    Build();
    // The first argument marks a decoy. With false, the same two events would sound the kick and
    // the effects of a goal.
    AppActions::Shoot().Raise(true);
    AppActions::FinishShoot().Raise(true, true, Area::Normal);
    EXPECT_TRUE(rec->Played().empty());
}

TEST_F(AudioManagerTest, MusicSwitchMutesWithoutStoppingAndComesBackAtOnce)
{
    // Set before Build, so the manager meets the switch already off in its first frame.
    LocalData::IsMusicOn().SetValue(false);
    AudioManager* m = Build(); // the first frame applied the switches and started the music
    float db = 0;
    ASSERT_TRUE(m->MyAudioMixer->GetFloat("musicVol", db));
    EXPECT_EQ(db, -80.f);
    EXPECT_TRUE(m->BgMusic->IsPlaying()) << "muted music still plays";

    LocalData::IsMusicOn().SetValue(true);
    AppActions::ChangeMusicVol().Raise();
    ASSERT_TRUE(m->MyAudioMixer->GetFloat("musicVol", db));
    EXPECT_EQ(db, 0.f);
    EXPECT_TRUE(rec->Played().empty()) << "audible at once, not restarted";
    // 0 dB is a gain of 10^(0 / 20) = 1. The last event is a gain change and no play is recorded,
    // so the music ran on while muted.
    EXPECT_EQ(rec->Events().back().action, "gain");
    EXPECT_FLOAT_EQ(rec->Events().back().gain, 1.f);
}

TEST_F(AudioManagerTest, ADisabledManagerHearsNothing)
{
    AudioManager* m = Build();
    m->SetEnabled(false);
    AppActions::Whistle().Raise();
    EXPECT_TRUE(rec->Played().empty());
    engine::Destroy(m->GetGameObject());
    // The frame lets the destruction finish before the event is raised once more.
    game.RunFrames(1);
    AppActions::Whistle().Raise(); // no dangling handler
    EXPECT_EQ(AudioManager::Ins(), nullptr);
}

} // namespace
