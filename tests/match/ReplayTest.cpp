// The replay of a kick: its record (a fixed ring within its memory budget,
// filled without allocating), its camera beside the goal, and whole headless
// matches on the real stadium where the user taps REPLAY: the recorded ball
// plays back in order at half speed with the kick's sounds at half pitch,
// the match waits and then goes on exactly where it was.
#include "RealStadiumFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "match/ArcLoader.h"
#include "match/AudioManager.h"
#include "match/KeeperFigure.h"
#include "match/KickerFigure.h"
#include "match/ReplayBuffer.h"
#include "match/ReplayCameraLoader.h"
#include "match/ReplayLoader.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
// Allocations counted while a test asks for it (the recording must make none).
std::atomic<bool> g_countAllocations{false};
// Both are atomic because operator new can be called from other threads while a test counts.
std::atomic<long> g_allocations{0};

// Every plain form of new and delete is replaced together, so that no block
// is made by one allocator and freed by another.
void* CountedAllocation(std::size_t size) noexcept
{
    // Counted only during the life of an AllocationCount. malloc(0) may return null, which
    // operator new would take for a failure, so an empty request asks for one byte.
    if (g_countAllocations) ++g_allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

// The throwing forms must not return null, so a failed malloc becomes bad_alloc; the nothrow forms
// below hand the null on.
void* operator new(std::size_t size)
{
    if (void* p = CountedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = CountedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using App::MatchStateLoader;
using App::Stadium::ReplayBuffer;
using App::Stadium::ReplayCameraLoader;
using App::Stadium::ReplayFrame;
using App::Stadium::ReplayLoader;
using Effect = App::AudioManager::Effect;

// Counts the allocations made during its lifetime. The total is set to 0 before counting starts,
// and both variables are global, so two of these must not overlap: the inner one would reset the
// outer one's total and stop its count.
struct AllocationCount {
    AllocationCount() { g_allocations = 0, g_countAllocations = true; }
    ~AllocationCount() { g_countAllocations = false; }
    [[nodiscard]] long Made() const { return g_allocations; }
};

// One number marks the ball, the keeper's pelvis and the kicker's opacity, so a test can tell from
// a sample which frame it came from and whether all three were blended alike.
ReplayFrame FrameAt(float time, float x)
{
    ReplayFrame f;
    f.time = time;
    f.ball.position = {x, 0.11f, -11.0f + x};
    f.keeper.pose.pelvis = {x, 0.95f, 0.0f};
    f.kicker.opacity = x;
    return f;
}

TEST(ReplayBuffer, KeepsTheNewestSecondsInOrderWithinItsMemoryWithoutAllocating)
{
    EXPECT_LE(ReplayBuffer::MEMORY_BYTES, 256u * 1024u);
    // Built before the counting starts, so its construction is not part of the count.
    ReplayBuffer buffer;
    {
        AllocationCount count;
        for (int i = 0; i < 2000; ++i) EXPECT_TRUE(buffer.PushFrame(FrameAt(float(i) / 60.0f, float(i))));
        for (int i = 0; i < 40; ++i) buffer.PushSound(float(i), Effect::Kick);
        ReplayFrame out;
        EXPECT_TRUE(buffer.Sample(20.0f, out));
        EXPECT_EQ(count.Made(), 0) << "recording and sampling allocate nothing";
    }
    ASSERT_EQ(buffer.FrameCount(), ReplayBuffer::FRAME_CAPACITY);
    // x equals the push index, so the oldest kept frame tells how many were dropped: a ring of 500
    // would hold 1500 to 1999 and start at 1500.
    EXPECT_FLOAT_EQ(buffer.Frame(0).ball.position.x, float(2000 - ReplayBuffer::FRAME_CAPACITY)) << "the oldest went";
    // Index 0 is the oldest frame wherever the ring has wrapped, so the times must rise strictly
    // across the seam.
    for (size_t i = 1; i < buffer.FrameCount(); ++i) ASSERT_LT(buffer.Frame(i - 1).time, buffer.Frame(i).time);
    ASSERT_EQ(buffer.SoundCount(), ReplayBuffer::SOUND_CAPACITY);
    EXPECT_FLOAT_EQ(buffer.Sound(0).time, float(40 - ReplayBuffer::SOUND_CAPACITY));

    // A frame with the newest frame's own time is refused, which keeps the times strictly rising.
    EXPECT_FALSE(buffer.PushFrame(FrameAt(buffer.Frame(buffer.FrameCount() - 1).time, 0.0f))) << "no time passed";
    buffer.Clear();
    EXPECT_EQ(buffer.FrameCount(), 0u);
    EXPECT_EQ(buffer.SoundCount(), 0u);

    // Whatever the frame rate, the ring holds the seconds a replay shows.
    for (double fps : {30.0, 60.0, 144.0, 240.0, 1000.0}) {
        SCOPED_TRACE(fps);
        buffer.Clear();
        // Ten seconds of frames at each rate: 300 at 30 a second, 10000 at 1000. The results are
        // ignored because only the span left in the ring matters.
        for (int i = 0; i < int(fps * 10); ++i) (void)buffer.PushFrame(FrameAt(float(i / fps), 0.0f));
        EXPECT_GE(buffer.Frame(buffer.FrameCount() - 1).time - buffer.Frame(0).time, ReplayLoader::REPLAY_SECONDS);
    }
}

TEST(ReplayBuffer, SamplesBetweenItsFramesAndHoldsItsEnds)
{
    ReplayBuffer buffer;
    ReplayFrame out;
    EXPECT_FALSE(buffer.Sample(0.0f, out));
    ASSERT_TRUE(buffer.PushFrame(FrameAt(1.0f, 0.0f)));
    ASSERT_TRUE(buffer.PushFrame(FrameAt(1.1f, 1.0f)));
    ASSERT_TRUE(buffer.PushFrame(FrameAt(1.3f, 3.0f)));
    struct Case {
        float time, x;
    };
    // The frames are unevenly spaced, so the blend must go by time: 1.2 lies halfway between 1.1
    // and 1.3, so x is halfway between 1 and 3. Times before the first frame or after the last
    // give that end's frame.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 0.0f}, Case{1.05f, 0.5f}, Case{1.2f, 2.0f}, Case{1.3f, 3.0f},
                          Case{9.0f, 3.0f}}) {
        SCOPED_TRACE(c.time);
        ASSERT_TRUE(buffer.Sample(c.time, out));
        EXPECT_NEAR(out.ball.position.x, c.x, 1e-4f);
        EXPECT_NEAR(out.keeper.pose.pelvis.x, c.x, 1e-4f) << "the bodies move with the ball";
        EXPECT_NEAR(out.kicker.opacity, c.x, 1e-4f);
    }
}

TEST(ReplayCamera, StandsBesideTheGoalAndFramesTheGoalMouthAndTheWholeFlight)
{
    // The goal line is z = 0, with the posts 3.66 to either side and the bar at 2.44. The ball
    // starts 11 in front of it, and the four ends lie behind it.
    const glm::vec3 spot{0.0f, 0.11f, -11.0f};
    for (const glm::vec3& end : {glm::vec3{-2.8f, 1.9f, 0.6f}, glm::vec3{3.1f, 0.3f, 1.2f}, glm::vec3{0.2f, 1.2f, 1.6f},
                                 glm::vec3{-5.5f, 0.8f, 2.0f}}) {
        std::vector<glm::vec3> path(24, spot);
        // Points 0 to 7 rest on the spot and 8 to 23 fly: t is 0 / 15 = 0 at the first and 15 / 15
        // = 1 at the last. The added arc is 0 at both ends and 0.3 high halfway.
        for (size_t i = 8; i < path.size(); ++i) {
            const float t = float(i - 8) / float(path.size() - 9);
            path[i] = glm::mix(spot, end, t) + glm::vec3(0.0f, 1.2f * t * (1.0f - t), 0.0f);
        }
        for (float aspect : {9.0f / 16.0f, 9.0f / 19.5f, 16.0f / 9.0f}) {
            SCOPED_TRACE("end x " + std::to_string(end.x) + ", aspect " + std::to_string(aspect));
            const ReplayCameraLoader::Shot shot = ReplayCameraLoader::ShotFor(path, aspect);
            EXPECT_GT(std::abs(shot.position.x), 3.66f + 2.0f) << "beside the goal, clear of the post";
            EXPECT_TRUE(shot.position.z <= 0.0f && shot.position.z > -4.0f) << "just in front of the line";
            EXPECT_GT(shot.position.y, 2.44f) << "above the bar, looking down at the goal mouth";
            // A negative product means opposite sides. The end at x = 0.2 is too central to call
            // for a side, so it is left out.
            if (std::abs(end.x) > 0.5f) {
                EXPECT_LT(shot.position.x * end.x, 0.0f) << "on the side away from the ball";
            }
            EXPECT_LE(shot.fieldOfView, ReplayCameraLoader::MAX_FOV);
            // Wherever the ball is, the camera turned to it shows it, and the
            // goal mouth with it once the ball is near.
            for (const glm::vec3& ball : path) {
                engine::CameraView view;
                view.position = shot.position;
                // The position and field of view are fixed for the whole shot; only the aim
                // changes with the ball.
                view.rotation = ReplayCameraLoader::AimFor(shot.position, shot.fieldOfView, aspect, ball);
                view.fieldOfView = shot.fieldOfView;
                view.aspect = aspect;
                const glm::vec2 size{1000.0f * aspect, 1000.0f};
                std::vector<glm::vec3> seen{ball};
                // Near the line the four corners of the goal mouth must be in view together with
                // the ball.
                if (ball.z >= -ReplayCameraLoader::FRAMED_DISTANCE)
                    for (float x : {-3.66f, 3.66f})
                        for (float y : {0.0f, 2.44f}) seen.push_back({x, y, 0.0f});
                for (const glm::vec3& p : seen) {
                    const auto at = view.WorldToScreen(p, size);
                    ASSERT_TRUE(at.has_value());
                    EXPECT_TRUE(at->x >= 0.0f && at->x <= size.x && at->y >= 0.0f && at->y <= size.y)
                        << p.x << " " << p.y << " " << p.z << " shows at " << at->x << " " << at->y;
                }
            }
        }
    }
}

// From the replay's first frame the camera holds the goal mouth, where the
// ball still lies on the spot: it stands as it will when the ball comes in,
// instead of looking at the spot from afar and swinging round later.
TEST(ReplayCamera, TheFirstFrameAlreadyHoldsTheGoalMouth)
{
    // The test above calls static functions only; this one builds the camera object and so runs
    // inside a game.
    testing_support::HeadlessGame game;
    const glm::vec3 spot{0.0f, 0.11f, -11.0f};
    for (const glm::vec3& end : {glm::vec3{-2.8f, 1.9f, 0.6f}, glm::vec3{3.1f, 0.3f, 1.2f}}) {
        std::vector<glm::vec3> path(40, spot);
        // 16 points at rest, then 24 in flight, with t = 23 / 23 = 1 at the last. Each flight step
        // brings the ball about half a unit nearer.
        for (size_t i = 16; i < path.size(); ++i) {
            const float t = float(i - 16) / float(path.size() - 17);
            path[i] = glm::mix(spot, end, t) + glm::vec3(0.0f, 1.2f * t * (1.0f - t), 0.0f);
        }
        for (float aspect : {9.0f / 16.0f, 9.0f / 19.5f}) {
            SCOPED_TRACE("end x " + std::to_string(end.x) + ", aspect " + std::to_string(aspect));
            ReplayCameraLoader* camera = ReplayCameraLoader::Build();
            camera->Frame(path, aspect);
            // Taken after Frame() and before any Follow(), this is the view that the replay opens
            // with.
            const glm::quat first = camera->GetTransform().Rotation();
            engine::CameraView view = camera->MyCamera->View({1000.0f * aspect, 1000.0f});
            const glm::vec2 size{1000.0f * aspect, 1000.0f};
            for (float x : {-3.66f, 3.66f})
                for (float y : {0.0f, 2.44f}) {
                    const auto at = view.WorldToScreen({x, y, 0.0f}, size);
                    ASSERT_TRUE(at.has_value());
                    EXPECT_TRUE(at->x >= 0.0f && at->x <= size.x && at->y >= 0.0f && at->y <= size.y)
                        << "the post at " << x << " " << y << " shows at " << at->x << " " << at->y;
                }
            // Still while the ball is far out, then on from that same view.
            float turn = 0.0f;
            for (const glm::vec3& ball : path) {
                const glm::quat before = camera->GetTransform().Rotation();
                camera->Follow(ball, aspect);
                // One rotation times the inverse of the other is the turn between them, and its
                // angle is the size of that turn in radians.
                const float step = glm::angle(before * glm::inverse(camera->GetTransform().Rotation()));
                // Beyond FRAMED_DISTANCE the aim is compared with the first rotation and not the
                // previous one, so a slow drift fails as well.
                if (ball.z < -ReplayCameraLoader::FRAMED_DISTANCE) {
                    EXPECT_LT(glm::angle(first * glm::inverse(camera->GetTransform().Rotation())), 1e-3f);
                }
                turn = std::max(turn, step);
            }
            EXPECT_LT(turn, glm::radians(6.0f)) << "no swing from one frame to the next";
            engine::Destroy(camera->GetGameObject());
            game.RunFrames(1);
        }
    }
}

// The real stadium with the audio manager on a recording device.
class ReplayMatch : public match_test::RealStadiumFixture {
protected:
    ReplayMatch()
    {
        auto device = std::make_unique<engine::RecordingAudioDevice>();
        // The raw pointer is taken before the move, as AudioDevice owns the device afterwards; rec
        // is meant for use until the destructor replaces the device. The audio manager comes last,
        // with the recording device already in place.
        rec = device.get();
        engine::AudioDevice::Use(std::move(device));
        App::AudioManager::CreateIn(engine::GameObject::Create("Sound"))->StartMatch();
    }
    ~ReplayMatch() override { engine::AudioDevice::Use(nullptr); }

    ReplayLoader* Replay() const { return loader->GetRefs().replay.Get(); }

    // Plays on (shooting at the top corner, keeping on the right side) until `done`.
    bool PlayOnUntil(const std::function<bool()>& done, double seconds = 300.0)
    {
        return PlayUntil(done, seconds, {2.6f, 1.7f, 0.0f}, match_test::RightArea);
    }

    static void Tap(engine::GameObject* button)
    {
        // The handler is called directly, without a pointer position, so being shown is checked
        // first. A failed ASSERT leaves only this function, and the calling test goes on.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsActiveInHierarchy()) << button->Name() << " is not shown";
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }

    engine::RecordingAudioDevice* rec = nullptr;
};

TEST_F(ReplayMatch, ATapOnReplayAfterAGoalPlaysTheRecordedBallBackInOrderAndTheMatchGoesOn)
{
    Begin();
    ASSERT_NE(Replay(), nullptr);
    // Besides the offer, this needs a goal of the user's: the checks below expect the cheer and a
    // ball over the line.
    ASSERT_TRUE(PlayOnUntil([&] {
        return Replay()->IsOffered() && loader->CSM() == MatchStateLoader::State::Shooter && match->GoalA > 0;
    })) << "no goal of the user's";
    const int goalA = match->GoalA, goalB = match->GoalB, round = loader->Round(), turns = loader->TeamATurn();
    const auto icons = loader->KickIcons(MatchStateLoader::Position::Home);
    const float scaleBefore = engine::Time::TimeScale();
    App::Stadium::BallLoader* ball = loader->CurBall();
    ASSERT_NE(ball, nullptr);
    const glm::vec3 ballAt = ball->GetTransform().Position();
    // The replay moves the mesh, while the transform of the ball it belongs to must stay at
    // ballAt, so the two are followed separately.
    engine::Transform& mesh = ball->MeshObject()->GetTransform();
    rec->Clear();
    const auto shownArcs = [] { return engine::FindObjectsOfType<App::Stadium::ArcLoader>().size(); };
    const size_t arcsBefore = shownArcs();
    ASSERT_GT(arcsBefore, 0u) << "the user's kick drew its trajectory";

    Tap(Replay()->GetRefs().replayBtn.Get());
    // No frame runs between the tap and these checks, so the switch to the replay must be complete
    // when the handler returns.
    ASSERT_TRUE(Replay()->IsPlaying());
    EXPECT_TRUE(loader->IsReplaying());
    EXPECT_EQ(shownArcs(), 0u) << "the live kick's path would show before the replayed ball flies it";
    EXPECT_FALSE(Replay()->GetRefs().replayBtn->IsActiveSelf());
    EXPECT_TRUE(Replay()->GetRefs().playingScreen->IsActiveInHierarchy()) << "the REPLAY mark";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the match holds still";
    EXPECT_EQ(engine::Camera::Main(), Replay()->Camera()->MyCamera) << "seen from the second camera";
    {
        // Placed before its first frame is drawn, on the goal mouth.
        const glm::vec2 size = glm::vec2(engine::Screen::Size());
        const engine::CameraView first = Replay()->Camera()->MyCamera->View(size);
        for (float x : {-3.66f, 3.66f}) {
            const auto at = first.WorldToScreen({x, 1.2f, 0.0f}, size);
            ASSERT_TRUE(at.has_value());
            EXPECT_TRUE(at->x >= 0.0f && at->x <= size.x && at->y >= 0.0f && at->y <= size.y) << "post " << x;
        }
    }
    const float start = Replay()->StartTime(), end = Replay()->EndTime();
    // The last seconds up to just after the word, or the whole kick when it was quicker.
    EXPECT_LE(end - start, ReplayLoader::REPLAY_SECONDS + 1e-4f);
    // A kick shorter than the window has no earlier frames, so its replay starts at the first
    // recorded one.
    EXPECT_TRUE(end - start >= ReplayLoader::REPLAY_SECONDS - 0.05f || start == Replay()->Buffer().Frame(0).time);

    std::vector<float> shown;
    std::vector<glm::vec3> seen;
    int frames = 0;
    // The limit of 2000 frames, about 33 seconds, keeps a replay that does not end from hanging
    // the test.
    while (Replay()->IsPlaying() && frames < 2000) {
        game.RunFrames(1);
        ++frames;
        // The frame that ends the replay is counted but not sampled, since by then the mesh is
        // back on the live ball.
        if (!Replay()->IsPlaying()) break;
        shown.push_back(Replay()->ShownTime());
        seen.push_back(mesh.Position());
        ReplayFrame recorded;
        ASSERT_TRUE(Replay()->Buffer().Sample(shown.back(), recorded));
        ASSERT_NEAR(glm::distance(mesh.Position(), recorded.ball.position), 0.0f, 1e-4f) << "at " << shown.back();
        ASSERT_EQ(match->GoalA, goalA);
        ASSERT_EQ(ball->GetTransform().Position(), ballAt) << "the live ball stays where it was";
    }
    ASSERT_FALSE(Replay()->IsPlaying());
    ASSERT_GT(shown.size(), 10u);
    for (size_t i = 1; i < shown.size(); ++i) ASSERT_GT(shown[i], shown[i - 1]) << "in order, never back";
    // Half speed doubles the length: 3 recorded seconds would take 6, or 360 frames. Two frames of
    // slack are allowed.
    EXPECT_NEAR(double(frames) / 60.0, (end - start) / ReplayLoader::SPEED, 2.0 / 60.0) << "at half speed";
    EXPECT_LT(seen.front().z, -10.0f) << "from the ball on the spot";
    float deepest = -100.0f;
    for (const glm::vec3& p : seen) deepest = std::max(deepest, p.z);
    EXPECT_GT(deepest, 0.0f) << "to the ball over the line";

    // The kick's sounds again, at half speed and pitch.
    std::vector<std::string> replayed;
    for (const auto& e : rec->Events())
        if (e.action == "play") {
            EXPECT_FLOAT_EQ(e.rate, ReplayLoader::SPEED) << e.clip;
            replayed.push_back(e.clip);
        }
    EXPECT_NE(std::find(replayed.begin(), replayed.end(), "Sounds/kick"), replayed.end());
    EXPECT_NE(std::find(replayed.begin(), replayed.end(), "Sounds/cheer"), replayed.end());

    // Everything back as it was, and the match goes on from there.
    EXPECT_EQ(mesh.LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(shownArcs(), arcsBefore) << "the trajectory shows again";
    EXPECT_EQ(engine::Camera::Main(), nullptr) << "the fixture has no main camera to give back";
    EXPECT_FALSE(Replay()->Camera()->MyCamera->IsEnabled());
    EXPECT_FALSE(Replay()->GetRefs().playingScreen->IsActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scaleBefore);
    EXPECT_FALSE(Replay()->IsOffered()) << "once a kick";
    EXPECT_EQ(match->GoalB, goalB);
    EXPECT_EQ(loader->Round(), round);
    EXPECT_EQ(loader->TeamATurn(), turns);
    EXPECT_EQ(loader->KickIcons(MatchStateLoader::Position::Home), icons);
    const int whistlesBefore = whistles;
    // A later whistle is required, so a state left from the kick just replayed cannot satisfy the
    // wait.
    ASSERT_TRUE(PlayOnUntil([&] { return loader->IsRealOppoBallShoot() && whistles > whistlesBefore; }, 30.0))
        << "the opponent's kick follows";
    EXPECT_EQ(loader->CSM(), MatchStateLoader::State::Keeper);
    // One turn means that this is the opponent's first kick, with none played during the replay.
    EXPECT_EQ(loader->TeamBTurn(), 1);
}

TEST_F(ReplayMatch, ATapAnywhereOrTheBackKeyEndsItEarly)
{
    Begin();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "tap" : "back key");
        ASSERT_TRUE(PlayOnUntil([&] { return Replay()->IsOffered(); }));
        Tap(Replay()->GetRefs().replayBtn.Get());
        // Half a second of frames shows about a quarter second of the record, far from its end.
        game.RunFrames(30);
        ASSERT_TRUE(Replay()->IsPlaying());
        if (way == 0)
            Tap(Replay()->GetRefs().playingScreen.Get());
        else
            engine::Input::PressKey(engine::Key::Back);
        game.RunFrames(2);
        EXPECT_FALSE(Replay()->IsPlaying());
        // More than a second of the record was left, so the replay was cut short and did not run
        // out.
        EXPECT_LT(Replay()->ShownTime(), Replay()->EndTime() - 1.0f);
        EXPECT_GT(engine::Time::TimeScale(), 0.0f);
        // The offer must be gone before the second way, or the loop could take up the same kick
        // again.
        ASSERT_TRUE(PlayOnUntil([&] { return !Replay()->IsOffered(); }, 10.0)) << "the word goes, the match on";
    }
}

TEST_F(ReplayMatch, RecordingAFrameAllocatesNothing)
{
    Begin();
    ASSERT_TRUE(PlayOnUntil([&] { return loader->CurBall() && loader->CurBall()->IsShot(); }));
    auto* keeper = loader->Keeper();
    auto* kicker = loader->Kicker();
    ASSERT_TRUE(keeper && kicker);
    engine::GameObject* keeperObject = dynamic_cast<engine::Component*>(keeper)->GetGameObject();
    engine::GameObject* kickerObject = dynamic_cast<engine::Component*>(kicker)->GetGameObject();
    ASSERT_NE(keeperObject->GetComponentInChildren<App::Stadium::KeeperFigure>(), nullptr);
    ASSERT_NE(kickerObject->GetComponentInChildren<App::Stadium::KickerFigure>(), nullptr);
    for (int i = 0; i < 30; ++i) {
        game.RunFrames(1);
        // Restarting the record on each pass empties it, so the count of 1 below shows that
        // RecordFrame() stored its frame. This call stays outside the counted block.
        Replay()->BeginKick(loader->CurBall(), keeperObject, kickerObject); // an empty record
        long made = 0;
        {
            AllocationCount count;
            Replay()->RecordFrame();
            // Copied out so that the assertion, which may allocate, runs with counting off.
            made = count.Made();
        }
        ASSERT_EQ(made, 0);
        ASSERT_EQ(Replay()->Buffer().FrameCount(), 1u);
    }
    EXPECT_NEAR(glm::distance(Replay()->Buffer().Frame(0).ball.position, loader->CurBall()->GetTransform().Position()),
                0.0f, 1e-5f);
}

// The score, the kick icons and the number of kicks of a whole match.
struct MatchOutcome {
    int goalA = 0, goalB = 0, kicks = 0;
    std::vector<bool> home, away;
    // Compares all members, so two matches are equal only with the same icons in the same order.
    bool operator==(const MatchOutcome&) const = default;
};

// A fixture used as a plain object, so that one test can play two matches, each with its own game
// and setup. Test is abstract until TestBody is defined, hence the empty one.
struct SeededMatch : ReplayMatch {
    void TestBody() override {}

    // Shots and catches follow from the whistle count and the drawn target, not from elapsed time,
    // so a replay in between does not change the script.
    MatchOutcome Play(bool replayEveryKick, int& replays)
    {
        Begin();
        // The crowd draws from the game's random numbers as game time passes,
        // as in the game: a replay that let time run would change the kicks after it.
        stadium->CreateAudiences();
        replays = 0;
        int offeredAt = -1;
        // The catch alternates between the right and a wrong area, so both outcomes come up.
        const bool ended = game.RunUntil(
            [&] {
                if (flow->endMatchCalls > 0) return true;
                using State = MatchStateLoader::State;
                App::Stadium::BallLoader* ball = loader->CurBall();
                if (loader->CSM() == State::Shooter && whistles != shotAt && ball && !ball->IsShot() && !ball->IsDecided()) {
                    shotAt = whistles;
                    // The target steps through five columns and four heights inside the goal: a
                    // whistle count of 7 gives x = -2.8 + 1.4 * 2 = 0 and y = 0.5 + 0.35 * 3 =
                    // 1.55.
                    loader->ShootByUser({-2.8f + 1.4f * float(whistles % 5), 0.5f + 0.35f * float(whistles % 4), 0.0f});
                }
                if (loader->CSM() == State::Keeper && whistles != caughtAt && loader->IsRealOppoBallShoot()) {
                    caughtAt = whistles;
                    auto* goal = App::Stadium::GoalPostLoader::Ins();
                    engine::Collider* area = whistles % 2 ? match_test::RightArea(loader->ShootPoint())
                                                          : match_test::WrongArea(loader->ShootPoint());
                    // RightArea is null when no area holds the point; the keeper then gets no
                    // order.
                    if (area) loader->Catch(area, goal && area == goal->CatchAreaLeft);
                }
                if (replayEveryKick && Replay()->IsOffered() && offeredAt != whistles) {
                    offeredAt = whistles;
                    Replay()->Play();
                    ++replays;
                }
                return false;
            },
            1200.0);
        EXPECT_TRUE(ended);
        return {match->GoalA, match->GoalB, loader->TeamATurn() + loader->TeamBTurn(),
                loader->KickIcons(MatchStateLoader::Position::Home), loader->KickIcons(MatchStateLoader::Position::Away)};
    }

    // The whistle counts at the last shot and the last catch, so each is done at most once per
    // whistle; -1 equals no count.
    int shotAt = -1, caughtAt = -1;
};

TEST(ReplayDeterminism, AWholeSeededMatchWithAReplayAfterEveryKickEndsAsTheSameMatchWithout)
{
    int replays = 0, none = 0;
    MatchOutcome plain, replayed;
    {
        // The blocks end the first match before the second begins: prefs, flow and audio device
        // are global, and the first destructor would clear those of the second.
        SeededMatch run;
        plain = run.Play(false, none);
    }
    {
        SeededMatch run;
        replayed = run.Play(true, replays);
    }
    EXPECT_EQ(none, 0);
    EXPECT_EQ(replays, replayed.kicks) << "a replay after every kick";
    EXPECT_GE(plain.kicks, 6);
    // The goals are compared on their own first, as these checks print the values on a failure,
    // while the whole-outcome check reports only true or false.
    EXPECT_EQ(replayed.goalA, plain.goalA);
    EXPECT_EQ(replayed.goalB, plain.goalB);
    EXPECT_TRUE(replayed == plain) << "the same kicks, the same icons";
}

} // namespace
