/*
 * Records the ball, the keeper and the kicker during a kick, then plays a stretch of it back on
 * the live objects, seen through a second camera. BeginKick starts a recording, Offer and Withdraw
 * show and hide the button, and Play saves the live look before anything is moved so that End can
 * restore it. One tween hook serves both modes: it advances a running replay, otherwise it
 * records. The app's clock is held meanwhile, so the replay steps on unscaled time. A tap, the
 * back action, a new kick, the end of the window and destruction all finish through End.
 */
#include "match/ReplayLoader.h"

#include "base/AppActions.h"
#include "base/AppControl.h"
#include "base/Debug.h"
#include "common/CurrentTexts.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "match/ArcLoader.h"
#include "match/BallLoader.h"
#include "match/KeeperFigure.h"
#include "match/KickerFigure.h"
#include "match/ReplayCameraLoader.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace App::Stadium {

namespace {

using engine::UiNode;

constexpr engine::Color kReplayRed{0.86f, 0.10f, 0.14f, 1.0f};
constexpr engine::Color kReplayFace{0.05f, 0.08f, 0.16f, 0.85f};
// Shared by the mark's layout and by Advance, where the full progress bar is 330 - 28 = 302 wide,
// leaving 14 at either side.
constexpr float kMarkWidth = 330.0f;

// Searches direct children only. Null means there is no shadow, and the recording and showing code
// then leaves it out.
engine::GameObject* ShadowOf(engine::GameObject* actor)
{
    if (!actor) return nullptr;
    for (engine::GameObject* child : actor->Children())
        if (child->Name() == "FakeShadow") return child;
    return nullptr;
}

// The text of a language key, or the English word until a language is loaded.
std::string ReplayWord(const std::string& text) { return text.empty() ? std::string("REPLAY") : text; }

} // namespace

ReplayLoader* ReplayLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI("Replay", parent);
    root->GetRectTransform()->StretchToParent();

    // Below the result word's band, clear of the pause button in the corner.
    engine::GameObject* button = nullptr;
    engine::Text* buttonText = nullptr;
    UiNode("ReplayBtn").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Pos(0, 330).Size(420, 140)
        .Image(kReplayFace, 70, true)
        .Child(UiNode("Play").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(44, 0).Size(44, 52)
                   .Image(kReplayRed, 10, false))
        .Child(UiNode("Text").Stretch(100, 24, 0, 0).Label("REPLAY", 60, engine::Color::White(),
                                                              engine::TextAlign::MiddleLeft).Out(buttonText))
        .Out(button).Build(root);
    button->AddComponent<engine::Button>();
    button->SetActive(false);

    // While it plays: a tap anywhere ends it; the mark sits under the score bar.
    engine::GameObject* screen = nullptr;
    engine::Text* markText = nullptr;
    engine::Image* progress = nullptr;
    UiNode("Playing").Stretch().Image(engine::Color{0, 0, 0, 0}, 0, true)
        .Child(UiNode("Mark").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(32, -262).Size(kMarkWidth, 96)
                   .Image(kReplayRed, 14, false)
                   .Child(UiNode("Text").Stretch(20, 20, 0, 8).Label("REPLAY", 54, engine::Color::White()).Out(markText))
                   .Child(UiNode("Progress").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(14, 10).Size(0, 8)
                              .Image(engine::Color::White(), 4, false).Out(progress)))
        .Out(screen).Build(root);
    screen->AddComponent<engine::Button>();
    screen->SetActive(false);
    // Longer words of other languages shrink to fit.
    for (engine::Text* text : {buttonText, markText}) {
        text->fontStyle = engine::FontStyle::Bold;
        text->wrap = false;
        text->bestFit = true;
    }

    auto* loader = root->AddComponent<ReplayLoader>();
    loader->SetRefs({.replayBtn = button,
                     .playingScreen = screen,
                     .replayBtnText = buttonText,
                     .markText = markText,
                     .progressBar = progress});
    // The listeners hold a Ref and test it, so a click that comes after the loader is gone does
    // nothing.
    engine::Ref<ReplayLoader> owner(loader);
    button->GetComponent<engine::Button>()->onClick.AddListener([owner] {
        if (owner) owner->Play();
    });
    screen->GetComponent<engine::Button>()->onClick.AddListener([owner] {
        if (owner) owner->End();
    });
    return loader;
}

void ReplayLoader::Awake()
{
    _engine = engine::World::Current().GetEngine();
    // The hook captures this, so its id is kept for OnDestroy to remove it. Without an engine no
    // hook is added and the id is left alone.
    if (_engine) _hookId = _engine->AddHook(engine::FramePhase::Tween, [this] { OnTweenPhase(); });
    _onEffect = AudioManager::EffectPlayed().Connect(this, &ReplayLoader::OnEffectPlayed);
    _onBack = AppActions::Back().Connect(this, &ReplayLoader::OnBack);
    _camera = ReplayCameraLoader::Build();
    // The camera object is created without a parent, so it does not go away with this UI;
    // OnDestroy destroys it through this reference.
    _cameraObject = _camera->GetGameObject();
}

void ReplayLoader::OnDestroy()
{
    // A match left while its replay runs (the pause screen's quit) must not
    // leave the clock held or the stadium seen from the replay's camera.
    End();
    if (_engine && _hookId != 0) _engine->RemoveHook(_hookId);
    _hookId = 0;
    if (_cameraObject) engine::Destroy(_cameraObject.Get());
}

// Sounds and the offer are stamped with this time, and Play compares those stamps directly with
// the frame times.
float ReplayLoader::KickTime() const noexcept { return float(engine::Time::TimeSinceStart() - _kickStart); }

void ReplayLoader::BeginKick(BallLoader* ball, engine::GameObject* keeper, engine::GameObject* kicker)
{
    // Must come before the references below change, so that a running replay restores the actors
    // it moved. It must also precede the flags, because End sets _replayed, which a new kick has
    // to clear.
    End();
    _buffer.Clear();
    _kickStart = engine::Time::TimeSinceStart();
    _recording = true;
    _offered = _replayed = false;
    if (_refs.replayBtn) _refs.replayBtn->SetActive(false);
    _ball = ball;
    // The figure may sit anywhere below the actor. A null actor or a missing figure is allowed;
    // that part is then neither recorded nor shown.
    _keeper = keeper ? keeper->GetComponentInChildren<KeeperFigure>() : nullptr;
    _kicker = kicker ? kicker->GetComponentInChildren<KickerFigure>() : nullptr;
    _keeperShadow = ShadowOf(keeper);
    _kickerShadow = ShadowOf(kicker);
}

void ReplayLoader::OnEffectPlayed(AudioManager::Effect effect)
{
    // Effects heard during a replay stay out of the buffer, which PlaySoundsUntil is walking at
    // that time.
    if (_recording && !_playing) _buffer.PushSound(KickTime(), effect);
}

void ReplayLoader::RecordAt(float time)
{
    // PushFrame makes the same test; making it here first saves reading all the poses for a frame
    // that would be refused.
    const size_t count = _buffer.FrameCount();
    // Not a frame later than the last one kept (a paused clock): nothing to add.
    if (count > 0 && !(time >= _buffer.Frame(count - 1).time + ReplayBuffer::MIN_FRAME_STEP)) return;
    // The member frame doubles as scratch space, since Sample fills it again before a replay shows
    // it. Parts whose object is gone keep their former values; Show tests the same references
    // before using them.
    ReplayFrame& frame = _shownFrame;
    frame.time = time;
    if (const BallLoader* ball = _ball.Get()) {
        const engine::Transform& t = ball->GetTransform();
        frame.ball.position = t.Position();
        frame.ball.rotation = t.Rotation();
        const engine::GameObject* shadow = ball->FakeShadow();
        // Without a shadow object the ball's own position stands in, so the blended value stays
        // meaningful.
        frame.ball.shadow = shadow ? shadow->GetTransform().Position() : frame.ball.position;
    }
    if (KeeperFigure* keeper = _keeper.Get()) {
        frame.keeper.pose = keeper->Look().AppliedPose();
        frame.keeper.opacity = keeper->Look().Opacity();
        if (_keeperShadow) frame.keeper.shadow = _keeperShadow->GetTransform().Position();
    }
    if (KickerFigure* kicker = _kicker.Get()) {
        frame.kicker.pose = kicker->Look().AppliedPose();
        frame.kicker.opacity = kicker->Look().Opacity();
        if (_kickerShadow) frame.kicker.shadow = _kickerShadow->GetTransform().Position();
    }
    (void)_buffer.PushFrame(frame);
}

void ReplayLoader::OnTweenPhase()
{
    // Playing is tested first, so replayed poses are not recorded. Play turns recording off and
    // End leaves it off; the next BeginKick turns it on again.
    if (_playing)
        Advance();
    else if (_recording)
        RecordFrame();
}

void ReplayLoader::Offer()
{
    _offered = true;
    // Stamped even when the button stays hidden, because Play falls back on this time when no
    // strike is found.
    _offerTime = KickTime();
    // A kick already replayed is not offered again, and a window needs at least two frames to have
    // any length.
    if (_replayed || _buffer.FrameCount() < 2 || !_refs.replayBtn) return;
    const std::string word = ReplayWord(CurrentTexts().ReplayLoader_ReplayBtnText);
    if (_refs.replayBtnText && _refs.replayBtnText->GetText() != word) _refs.replayBtnText->SetText(word);
    _refs.replayBtn->SetActive(true);
}

// Takes back the offer only; a replay already running goes on.
void ReplayLoader::Withdraw()
{
    _offered = false;
    if (_refs.replayBtn) _refs.replayBtn->SetActive(false);
}

void ReplayLoader::Play()
{
    if (!IsOffered() || _buffer.FrameCount() < 2) return;
    // The seconds round the kick itself: from a little before the ball was
    // struck (the run-up), else the last ones before the word and its tail.
    const float newest = _buffer.Frame(_buffer.FrameCount() - 1).time;
    const std::optional<float> struck = StrikeTime();
    if (struck) {
        // The window opens a lead before the strike and is cut to what the ring still holds. With
        // a lead of 1 s and a length of 3 s, a strike at 2.5 s would give 1.5 to 4.5 s, or less if
        // the newest frame is earlier.
        _start = std::max(_buffer.Frame(0).time, *struck - LEAD_SECONDS);
        _end = std::min(newest, _start + REPLAY_SECONDS);
    } else {
        // With no strike the window is set from its end backwards, so the end has to be worked out
        // first.
        _end = std::min(newest, _offerTime + TAIL_SECONDS);
        _start = std::max(_buffer.Frame(0).time, _end - REPLAY_SECONDS);
    }
    _shown = _start;
    // Sounds before the window are passed over; otherwise the first PlaySoundsUntil would play
    // them all at once.
    _nextSound = 0;
    while (_nextSound < _buffer.SoundCount() && _buffer.Sound(_nextSound).time < _start) ++_nextSound;
    _playing = true;
    _recording = false;
    Debug::Log("[Play] Replay of " + std::to_string(_end - _start) + " s of the kick", this);

    // Paired with ReleaseClock in End. End does its work only while _playing is set, so one replay
    // releases the clock once.
    if (AppControl* app = AppControl::Find()) app->HoldClock();
    if (AudioManager* audio = AudioManager::Ins()) audio->StopEffects();

    // The live look, put back at the end.
    if (BallLoader* ball = _ball.Get()) {
        if (engine::GameObject* mesh = ball->MeshObject()) {
            // Local values, because Show moves only the mesh and leaves the ball itself in place.
            // Putting them back seats the mesh on the ball again.
            _live.meshPosition = mesh->GetTransform().LocalPosition();
            _live.meshRotation = mesh->GetTransform().LocalRotation();
        }
        if (engine::GameObject* shadow = ball->FakeShadow()) _live.ballShadow = shadow->GetTransform().Position();
        if (engine::GameObject* trail = ball->Trail()) {
            // The trail may already be off, so its state is remembered rather than assumed.
            _live.trailActive = trail->IsActiveSelf();
            trail->SetActive(false);
        }
    }
    // The arcs switched off here are listed so that End turns on just these again. The list holds
    // Refs because an arc may be destroyed in the meantime.
    _hiddenArcs.clear();
    for (ArcLoader* arc : engine::FindObjectsOfType<ArcLoader>()) {
        engine::GameObject* object = arc->GetGameObject();
        object->SetActive(false);
        _hiddenArcs.emplace_back(object);
    }
    if (_keeperShadow) _live.keeperShadow = _keeperShadow->GetTransform().Position();
    if (_kickerShadow) _live.kickerShadow = _kickerShadow->GetTransform().Position();
    if (KeeperFigure* keeper = _keeper.Get()) _live.keeperOpacity = keeper->Look().Opacity();
    if (KickerFigure* kicker = _kicker.Get()) _live.kickerOpacity = kicker->Look().Opacity();

    // The second camera takes the picture: framed on the ball's path in this window.
    std::vector<glm::vec3> path;
    for (size_t i = 0; i < _buffer.FrameCount(); ++i) {
        const ReplayFrame& f = _buffer.Frame(i);
        // Only the ball's points inside the window count: ShotFor widens the lens to fit the path,
        // so points that are not shown could widen it needlessly.
        if (f.time >= _start && f.time <= _end) path.push_back(f.ball.position);
    }
    // Read before the replay's camera is enabled, while the main camera is still the live one.
    engine::Camera* live = engine::Camera::Main();
    _liveCamera = live;
    if (_camera && _camera->MyCamera) {
        if (live) {
            _camera->MyCamera->backgroundColor = live->backgroundColor;
            _camera->MyCamera->horizonColor = live->horizonColor;
        }
        // The camera is placed and aimed before it is enabled, so it does not draw from its old
        // position.
        _camera->Frame(path, engine::Screen::Aspect());
        _camera->MyCamera->SetEnabled(true);
    }
    // The comparison keeps the replay's camera from being switched off right after it was enabled.
    if (live && _camera && live != _camera->MyCamera) live->SetEnabled(false);

    if (_refs.replayBtn) _refs.replayBtn->SetActive(false);
    if (_refs.playingScreen) _refs.playingScreen->SetActive(true);
    if (_refs.markText) {
        const std::string word = ReplayWord(CurrentTexts().ReplayLoader_MarkText);
        if (_refs.markText->GetText() != word) _refs.markText->SetText(word);
    }
    SetHudShown(false);
    // The first frame is applied at once rather than at the next tween phase, so the new view does
    // not open on the live poses.
    if (_buffer.Sample(_shown, _shownFrame)) Show(_shownFrame);
    PlaySoundsUntil(_shown);
}

// Finds the last recorded moment before the ball is more than STRUCK_DISTANCE from where the
// oldest kept frame has it. If frames lie at 2.00, 2.02 and 2.04 and the ball is first beyond that
// distance at 2.04, the result is 2.02. Empty when there are no frames or the ball never gets that
// far.
std::optional<float> ReplayLoader::StrikeTime() const
{
    if (_buffer.FrameCount() == 0) return std::nullopt;
    const glm::vec3 spot = _buffer.Frame(0).ball.position;
    for (size_t i = 1; i < _buffer.FrameCount(); ++i)
        if (glm::distance(_buffer.Frame(i).ball.position, spot) > STRUCK_DISTANCE) return _buffer.Frame(i - 1).time;
    return std::nullopt;
}

void ReplayLoader::Advance()
{
    // The replay keeps still under the pause screen.
    if (const AppControl* app = AppControl::Find(); app && app->IsPaused()) return;
    // Real time is used because the game clock is held. The clamp keeps a long stall from skipping
    // much of the replay. At a SPEED of 0.5, a real step of 0.02 s would move the replay by 0.01
    // s.
    _shown += std::clamp(engine::Time::UnscaledDeltaTime(), 0.0f, MAX_REAL_STEP) * SPEED;
    // Capped at the end of the window, so that a last step overshooting it does not start sounds
    // recorded later.
    PlaySoundsUntil(std::min(_shown, _end));
    if (_shown >= _end) {
        End();
        return;
    }
    if (_buffer.Sample(_shown, _shownFrame)) Show(_shownFrame);
    if (_refs.progressBar) {
        // A window without length counts as full instead of dividing by zero. A quarter of the way
        // through, the bar is 75.5 wide.
        const float share = _end > _start ? (_shown - _start) / (_end - _start) : 1.0f;
        _refs.progressBar->GetGameObject()->GetRectTransform()->sizeDelta.x = (kMarkWidth - 28.0f) * std::clamp(share, 0.0f, 1.0f);
    }
}

// Writes one recorded frame onto the live objects in world space, overwriting what Play saved.
// Each object is looked up again through its reference, since it may have gone since the kick.
void ReplayLoader::Show(const ReplayFrame& frame)
{
    if (_camera) _camera->Follow(frame.ball.position, engine::Screen::Aspect());
    if (BallLoader* ball = _ball.Get()) {
        if (engine::GameObject* mesh = ball->MeshObject()) {
            mesh->GetTransform().SetPosition(frame.ball.position);
            mesh->GetTransform().SetRotation(frame.ball.rotation);
        }
        if (engine::GameObject* shadow = ball->FakeShadow()) shadow->GetTransform().SetPosition(frame.ball.shadow);
    }
    if (KeeperFigure* keeper = _keeper.Get()) {
        keeper->Look().Apply(frame.keeper.pose);
        keeper->Look().SetOpacity(frame.keeper.opacity);
        if (_keeperShadow) _keeperShadow->GetTransform().SetPosition(frame.keeper.shadow);
    }
    if (KickerFigure* kicker = _kicker.Get()) {
        kicker->Look().Apply(frame.kicker.pose);
        kicker->Look().SetOpacity(frame.kicker.opacity);
        if (_kickerShadow) _kickerShadow->GetTransform().SetPosition(frame.kicker.shadow);
    }
}

void ReplayLoader::PlaySoundsUntil(float time)
{
    AudioManager* audio = AudioManager::Ins();
    // The cursor only moves forward, so a sound is played once. It also moves when there is no
    // audio manager, which keeps missed sounds from piling up.
    while (_nextSound < _buffer.SoundCount() && _buffer.Sound(_nextSound).time <= time) {
        if (audio) audio->PlayEffect(_buffer.Sound(_nextSound).effect, SPEED);
        ++_nextSound;
    }
}

void ReplayLoader::End()
{
    // Makes the call harmless when nothing plays, so BeginKick and OnDestroy can call it without
    // asking.
    if (!_playing) return;
    _playing = false;
    _replayed = true;
    Debug::Log("[End] Replay over at " + std::to_string(_shown - _start) + " s of " + std::to_string(_end - _start),
               this);

    if (BallLoader* ball = _ball.Get()) {
        if (engine::GameObject* mesh = ball->MeshObject()) {
            // Undoes Play step by step from _live; the values there are valid only because Play
            // has filled them for this replay.
            mesh->GetTransform().SetLocalPosition(_live.meshPosition);
            mesh->GetTransform().SetLocalRotation(_live.meshRotation);
        }
        if (engine::GameObject* shadow = ball->FakeShadow()) shadow->GetTransform().SetPosition(_live.ballShadow);
        if (engine::GameObject* trail = ball->Trail()) trail->SetActive(_live.trailActive);
    }
    for (const engine::Ref<engine::GameObject>& arc : _hiddenArcs)
        if (arc) arc->SetActive(true);
    _hiddenArcs.clear();
    if (_keeperShadow) _keeperShadow->GetTransform().SetPosition(_live.keeperShadow);
    if (_kickerShadow) _kickerShadow->GetTransform().SetPosition(_live.kickerShadow);
    if (KeeperFigure* keeper = _keeper.Get()) keeper->Look().SetOpacity(_live.keeperOpacity);
    if (KickerFigure* kicker = _kicker.Get()) kicker->Look().SetOpacity(_live.kickerOpacity);
    // The figures pose their looks from their animators again at their next LateUpdate.

    if (_camera && _camera->MyCamera) _camera->MyCamera->SetEnabled(false);
    // The reference is empty if there was no main camera, or if it was destroyed during the
    // replay; then there is nothing to turn back on.
    if (_liveCamera) _liveCamera->SetEnabled(true);
    _liveCamera.Reset();

    if (_refs.playingScreen) _refs.playingScreen->SetActive(false);
    SetHudShown(true);
    // Cuts off effects still sounding at the replay's speed before live play goes on.
    if (AudioManager* audio = AudioManager::Ins()) audio->StopEffects();
    if (AppControl* app = AppControl::Find()) app->ReleaseClock();
}

void ReplayLoader::OnBack()
{
    if (_playing) End();
}

void ReplayLoader::SetHudShown(bool shown)
{
    // The groups stay active and are only made invisible and deaf to touches, so their contents
    // keep their state. Showing sets full alpha rather than a remembered one, so a group listed
    // here should normally be opaque.
    for (const engine::Ref<engine::CanvasGroup>& group : _hiddenWhilePlaying) {
        if (!group) continue;
        group->alpha = shown ? 1.0f : 0.0f;
        group->blocksRaycasts = shown;
    }
}

} // namespace App::Stadium
