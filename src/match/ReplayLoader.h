// The replay of a kick. From each kick's set-up on it records the ball, the
// keeper and the kicker every frame (ReplayBuffer), and the sounds the kick
// plays. While the kick's result word shows it offers a REPLAY button; a tap
// shows REPLAY_SECONDS of the kick again, from LEAD_SECONDS before the ball
// was struck (or the last ones before the word), at half speed from a
// second camera beside the goal, with the kick's sounds at half speed and
// pitch and a "REPLAY" mark on screen. A tap anywhere or the back key ends it
// early. While it runs the game clock is held (AppControl::HoldClock), so
// nothing of the match moves and the match goes on afterwards exactly where
// it was; the live objects are only posed for the picture and put back.
// Part of the match's HUD, made by MatchStateLoader::Build and destroyed
// with it; everything runs on the main thread, recording and playing in the
// frame's tween phase, after the figures have posed themselves.
#pragma once

#include "engine/core/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/AudioManager.h"
#include "match/ReplayBuffer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class CanvasGroup;
class Engine;
class Image;
class Text;
} // namespace engine

namespace App::Stadium {

class BallLoader;
class KeeperFigure;
class KickerFigure;
class ReplayCameraLoader;

class ReplayLoader : public engine::Component {
public:
    static constexpr float REPLAY_SECONDS = 3.0f;
    static constexpr float SPEED = 0.5f;
    // The run-up shown before the ball is struck, and how far the ball must
    // have left its first place to count as struck.
    static constexpr float LEAD_SECONDS = 1.2f;
    static constexpr float STRUCK_DISTANCE = 0.05f;
    // Without a strike in the record: how long after the word appeared the
    // replay still shows.
    static constexpr float TAIL_SECONDS = 0.5f;
    // A long frame moves the replay on by this much real time at most.
    static constexpr float MAX_REAL_STEP = 0.1f;

    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::GameObject> replayBtn;     // shown while offered
        engine::Ref<engine::GameObject> playingScreen; // the mark and the tap that ends the replay
        engine::Ref<engine::Text> replayBtnText;
        engine::Ref<engine::Text> markText;
        engine::Ref<engine::Image> progressBar;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }
    // Parts of the match's HUD faded out while the replay runs (the word, the
    // pause bar); the match's Build hands them over.
    void SetHiddenWhilePlaying(std::vector<engine::Ref<engine::CanvasGroup>> groups) { _hiddenWhilePlaying = std::move(groups); }

    // Starts recording a new kick (the last one's record is dropped).
    void BeginKick(BallLoader* ball, engine::GameObject* keeper, engine::GameObject* kicker);
    // The kick's result word shows: the button is offered until Withdraw.
    void Offer();
    void Withdraw();
    // The button's tap: starts the replay of the offered kick.
    void Play();
    // Ends a running replay now and puts everything back.
    void End();

    [[nodiscard]] bool IsOffered() const noexcept { return _offered && !_replayed && !_playing; }
    [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
    // The kick's game seconds the replay shows now, and its first and last.
    [[nodiscard]] float ShownTime() const noexcept { return _shown; }
    [[nodiscard]] float StartTime() const noexcept { return _start; }
    [[nodiscard]] float EndTime() const noexcept { return _end; }
    [[nodiscard]] const ReplayBuffer& Buffer() const noexcept { return _buffer; }
    [[nodiscard]] ReplayCameraLoader* Camera() const noexcept { return _camera; }

    // Records the frame as it stands now (the tween-phase hook does this every frame).
    void RecordFrame() { RecordAt(KickTime()); }
    // The same, stamped `time` seconds into the kick (a benchmark's clock).
    void RecordAt(float time);

    // The replay under `parent` (the match's HUD) with its button, mark and camera.
    static ReplayLoader* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTweenPhase();
    void Advance();
    void Show(const ReplayFrame& frame);
    void PlaySoundsUntil(float time);
    void OnEffectPlayed(AudioManager::Effect effect);
    void OnBack();
    void SetHudShown(bool shown);
    [[nodiscard]] float KickTime() const noexcept;
    // When the ball left its place in this record (none: it never did).
    [[nodiscard]] std::optional<float> StrikeTime() const;

    Refs _refs;
    std::vector<engine::Ref<engine::CanvasGroup>> _hiddenWhilePlaying;
    ReplayBuffer _buffer;
    ReplayFrame _shownFrame; // the sampled frame, kept to spare the stack
    engine::Engine* _engine = nullptr;
    int _hookId = 0;
    engine::Connection _onEffect, _onBack;
    ReplayCameraLoader* _camera = nullptr;
    engine::Ref<engine::GameObject> _cameraObject;

    // The kick being recorded.
    double _kickStart = 0.0;
    bool _recording = false;
    engine::Ref<BallLoader> _ball;
    engine::Ref<KeeperFigure> _keeper;
    engine::Ref<KickerFigure> _kicker;
    engine::Ref<engine::GameObject> _keeperShadow, _kickerShadow;

    bool _offered = false;
    bool _replayed = false; // this kick's replay was watched
    float _offerTime = 0.0f;

    // The replay running.
    bool _playing = false;
    float _start = 0.0f, _end = 0.0f, _shown = 0.0f;
    size_t _nextSound = 0;
    engine::Ref<engine::Camera> _liveCamera;
    // What the live objects looked like when the replay began, put back at its end.
    struct LiveState {
        glm::vec3 meshPosition{0.0f};
        glm::quat meshRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 ballShadow{0.0f}, keeperShadow{0.0f}, kickerShadow{0.0f};
        bool trailActive = false;
        float keeperOpacity = 1.0f, kickerOpacity = 1.0f;
    } _live;
    // The live kick's drawn trajectory would show the ball's path before the
    // replayed ball flies it: hidden while the replay runs, shown again after.
    std::vector<engine::Ref<engine::GameObject>> _hiddenArcs;
};

} // namespace App::Stadium
