/*
 * Plays pointer drags and swipes into the match's touch controls and checks what they ask of a
 * recording host. The base fixture makes that host current, installs preferences held in memory
 * and replaces the ray cast by a simple split of the screen, so a press, its moves and its release
 * end as a point and a curl in the host's lists. The swipe fixture adds a goal and a recogniser,
 * whose swipes end as catches or page turns depending on the host's screen and state. Time limits
 * run on game time, which moves only when a test runs frames.
 */
#include "engine/input/SwipeRecognizer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/ETSwipeLoader.h"
#include "match/GoalPostLoader.h"
#include "match/MatchPrefs.h"
#include "match/ShootController.h"
#include "match/ShotCurl.h"
#include "match/TouchInputHost.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using App::Stadium::ETSwipeLoader;
using App::Stadium::ShootController;
using App::Stadium::TouchInputHost;
using engine::SwipeDirection;

// Answers the controls' questions from plain fields, which a test sets before it plays a gesture,
// and writes down each request instead of acting on it.
struct RecordingHost final : TouchInputHost {
    Screen screen = Screen::Match;
    bool hasMatch = true;
    MatchState state = MatchState::Shooter;
    std::vector<glm::vec3> shots;
    // Filled together with shots, so the same index means the same kick as long as a test clears
    // both or reads only one of them.
    std::vector<float> curls;
    std::vector<std::pair<engine::Collider*, bool>> catches;
    int next = 0, previous = 0;

    Screen CurrentScreen() const override { return screen; }
    bool HasMatch() const override { return hasMatch; }
    MatchState CurrentMatchState() const override { return state; }
    void ShootByUser(const glm::vec3& p, float curl) override
    {
        shots.push_back(p);
        curls.push_back(curl);
    }
    void Catch(engine::Collider* area, bool isLeft) override { catches.emplace_back(area, isLeft); }
    // Reports success each time, so the counter shows how often a page turn was asked for.
    bool GoNextRound() override
    {
        ++next;
        return true;
    }
    bool GoPreviousRound() override
    {
        ++previous;
        return true;
    }
};

// Sets up one ball, one aim surface and a ShootController. The host and the preferences are
// installed globally, so the destructor has to take them back before the members behind them go.
class TouchInputTest : public ::testing::Test {
protected:
    TouchInputTest()
    {
        TouchInputHost::SetCurrent(&host);
        prefs = std::make_shared<App::MemoryMatchPrefs>();
        App::MatchPrefs::Install(prefs);
        ball = engine::GameObject::Create("Ball");
        ball->SetTag("Ball");
        aim = engine::GameObject::Create("Aim");
        aim->SetTag("Aim");
        shooter = engine::GameObject::Create("Surface")->AddComponent<ShootController>();
        // The ball covers the bottom of the screen; everything above is the aim surface.
        shooter->CastRay = [this](glm::vec2 p) -> std::optional<engine::PhysicsHit> {
            // The object hit decides whether a press may start a shot: a press at y 100 finds the
            // ball and one at y 300 the aim surface. The border itself, y 200, belongs to the aim
            // surface.
            engine::PhysicsHit hit;
            hit.gameObject = p.y < 200.0f ? ball : aim;
            hit.tag = hit.gameObject->Tag();
            // A hundred pixels make one unit, so a release at (520, 600) is the point (5.2, 6, 0).
            // The tests divide by 100 to get the expected shot.
            hit.point = {p.x / 100.0f, p.y / 100.0f, 0.0f};
            return hit;
        };
        game.RunFrames(1);
    }
    ~TouchInputTest() override
    {
        // This runs while host is still alive; left installed, the global pointer would outlive
        // it.
        TouchInputHost::SetCurrent(nullptr);
        App::MatchPrefs::Install(nullptr);
    }

    // No frame runs between the three calls, so no game time passes and the time limit cannot take
    // part in these drags.
    void Drag(glm::vec2 from, glm::vec2 to)
    {
        shooter->OnPointerDown(from);
        shooter->OnDrag(to);
        shooter->OnPointerUp(to);
    }

    testing_support::LogCapture capture;
    // Declared ahead of the host and the object pointers, so the game exists before the
    // constructor creates objects and goes only after host and prefs. The capture above it
    // outlives the game's own shutdown.
    testing_support::HeadlessGame game;
    RecordingHost host;
    std::shared_ptr<App::MemoryMatchPrefs> prefs;
    engine::GameObject* ball = nullptr;
    engine::GameObject* aim = nullptr;
    ShootController* shooter = nullptr;
};

// The distance is 100 px at a height of 1024 and grows with the height, with the fraction dropped:
// 1920 * 100 / 1024 = 187.5 gives 187, and 960 gives 93.75, so 93.
TEST(ShootControllerRules, MinimumDragByScreenHeight)
{
    EXPECT_EQ(ShootController::MinDistanceFor(1024), 100);
    EXPECT_EQ(ShootController::MinDistanceFor(1920), 187);
    EXPECT_EQ(ShootController::MinDistanceFor(960), 93);
}

TEST_F(TouchInputTest, ReleaseRuleTable)
{
    // The headless screen is 960 high: the shortest drag is 93 px.
    ASSERT_FLOAT_EQ(shooter->MinDistance(), 93.0f);
    // Length alone is not enough. The sideways drag covers 800 px and the downward one 130 px,
    // both past the 93 px limit, yet neither shoots because neither goes up. The press must also
    // be on the ball and the state must be Shooter.
    struct Case {
        const char* name;
        glm::vec2 from, to;
        TouchInputHost::MatchState state;
        bool shoots;
    } cases[] = {
        {"up from the ball", {500, 100}, {520, 600}, TouchInputHost::MatchState::Shooter, true},
        {"exactly the shortest drag", {500, 100}, {500, 193}, TouchInputHost::MatchState::Shooter, true},
        {"one pixel short", {500, 100}, {500, 192}, TouchInputHost::MatchState::Shooter, false},
        {"press off the ball", {500, 300}, {500, 900}, TouchInputHost::MatchState::Shooter, false},
        {"downward drag", {500, 150}, {500, 20}, TouchInputHost::MatchState::Shooter, false},
        {"sideways only", {100, 150}, {900, 150}, TouchInputHost::MatchState::Shooter, false},
        {"while keeping goal", {500, 100}, {520, 600}, TouchInputHost::MatchState::Keeper, false},
        {"between kicks", {500, 100}, {520, 600}, TouchInputHost::MatchState::EndRound, false},
    };
    for (const Case& c : cases) {
        // The list would otherwise keep the shots of earlier cases and spoil the count.
        host.shots.clear();
        host.state = c.state;
        Drag(c.from, c.to);
        EXPECT_EQ(host.shots.size(), c.shoots ? 1u : 0u) << c.name;
        if (c.shoots && !host.shots.empty()) {
            EXPECT_FLOAT_EQ(host.shots[0].x, c.to.x / 100.0f) << c.name;
            EXPECT_FLOAT_EQ(host.shots[0].y, c.to.y / 100.0f) << c.name;
        }
    }
}

// The limit is 0.5 s. At 0.3 s the drag is still open, and at 0.6 s it has been shot without a
// release.
TEST_F(TouchInputTest, TimeLimitShootsAtTheHeldPointOnce)
{
    prefs->draggingTimeToShoot = 0.5f;
    shooter->OnPointerDown({500, 100});
    shooter->OnDrag({510, 700});
    game.Advance(0.3);
    EXPECT_TRUE(host.shots.empty());
    EXPECT_TRUE(shooter->IsDragging());
    game.Advance(0.3);
    ASSERT_EQ(host.shots.size(), 1u);
    // The held point, 700 px or 7 units up, is far above the 1.95 where the carried shots of the
    // next test end, so it is used as it is.
    EXPECT_FLOAT_EQ(host.shots[0].y, 7.0f);
    EXPECT_FALSE(shooter->IsDragging());
    // Lifting the finger afterwards, here or elsewhere, shoots no second time.
    shooter->OnPointerUp({510, 700});
    shooter->OnPointerUp({530, 800});
    EXPECT_EQ(host.shots.size(), 1u);
}

// A drag cut short by the time limit shoots where it points, carried on to
// the goal, instead of at the low point under the finger. Here the ball
// lies at the bottom of the screen, the goal line is 400 px up, a metre is 60 px
// across and 100 px up; the drag runs at an even speed for its whole time.
TEST_F(TouchInputTest, TimeLimitShotsGoWhereTheDragPoints)
{
    // Replaces the fixture's mapping by one with the goal's centre at pixel (270, 400). The ball
    // still covers everything below y 200, so the goal line lies on the aim surface.
    shooter->CastRay = [this](glm::vec2 p) -> std::optional<engine::PhysicsHit> {
        engine::PhysicsHit hit;
        hit.gameObject = p.y < 200.0f ? ball : aim;
        hit.tag = hit.gameObject->Tag();
        hit.point = {(p.x - 270.0f) / 60.0f, (p.y - 400.0f) / 100.0f, 0.0f};
        return hit;
    };
    // The inverse of the mapping above: the target (-2.7, 1.95) is the pixel (108, 595).
    auto pixel = [](glm::vec2 goal) { return glm::vec2(270.0f + goal.x * 60.0f, 400.0f + goal.y * 100.0f); };
    struct Case {
        glm::vec2 target;
        float dragTime, limit;
        bool byLimit;
        glm::vec2 lands;
        // The accepted error in metres. The last case needs more, since its finger climbs 12.5 px,
        // or 0.125 m, per frame and a shot one frame early or late lands that much off.
        float within = 0.06f;
    };
    const glm::vec2 topLeft(-2.7f, 1.95f), lowRight(3.0f, 0.4f), centre(0.0f, 1.2f);
    // A worked case: the target (-2, 2.3) in 1 s with a limit of 0.6 s. At the limit the finger is
    // at pixel (198, 418), only 0.18 m up. Carried along the line from the start to a height of
    // 1.95 m, pixel y 595, it reaches x 158, which is -1.87 m. The low shot to the right stops
    // earlier, at x 3.16, before it gets that high.
    const Case cases[] = {
        {topLeft, 0.3f, 0.4f, false, topLeft},
        {topLeft, 0.8f, 0.4f, true, topLeft}, // the unhurried drag at the shortest limit
        {topLeft, 1.2f, 0.4f, true, topLeft},
        {topLeft, 0.8f, 1.0f, false, topLeft},
        {topLeft, 1.5f, 1.0f, true, topLeft},
        {lowRight, 0.8f, 0.4f, true, {3.16f, 0.58f}}, // stops inside the post
        {lowRight, 0.5f, 0.7f, false, lowRight},
        {centre, 0.8f, 0.4f, true, {0.0f, 1.95f}},
        {centre, 0.45f, 0.4f, true, {0.0f, 1.95f}},
        {{-2.0f, 2.3f}, 0.5f, 0.6f, false, {-2.0f, 2.3f}},
        {{-2.0f, 2.3f}, 1.0f, 0.6f, true, {-1.87f, 1.95f}},
        // Already as high as the carry goes: under the finger (7/8 of the way, give or take a frame).
        {{-2.0f, 3.0f}, 0.8f, 0.7f, true, {-1.75f, 2.25f}, 0.15f},
    };
    const glm::vec2 start(270.0f, 100.0f);
    for (const Case& c : cases) {
        const std::string name = "target " + std::to_string(c.target.x) + "," + std::to_string(c.target.y) + " in "
            + std::to_string(c.dragTime) + " s, limit " + std::to_string(c.limit);
        prefs->draggingTimeToShoot = c.limit;
        host.shots.clear();
        const glm::vec2 end = pixel(c.target);
        shooter->OnPointerDown(start);
        const double began = engine::Time::TimeSinceStart();
        double t = 0.0;
        // Ends either because the limit has fired a shot or because the finger has reached its
        // target in time. The elapsed time is taken before each move, so the finger's place
        // follows game time and not the number of frames.
        while (host.shots.empty() && (t = engine::Time::TimeSinceStart() - began) < c.dragTime) {
            shooter->OnDrag(glm::mix(start, end, float(t / c.dragTime)));
            game.RunFrames(1);
        }
        // Has to be read before the release, because afterwards there is a shot in both cases. The
        // finger is lifted even when the limit has already fired, and the count of one below shows
        // that this adds no second shot.
        const bool byLimit = !host.shots.empty();
        if (!byLimit) shooter->OnPointerUp(end);
        else shooter->OnPointerUp(glm::mix(start, end, float(std::min(t / c.dragTime, 1.0))));
        EXPECT_EQ(byLimit, c.byLimit) << name;
        ASSERT_EQ(host.shots.size(), 1u) << name;
        EXPECT_NEAR(host.shots[0].x, c.lands.x, c.within) << name;
        EXPECT_NEAR(host.shots[0].y, c.lands.y, c.within) << name;
    }
}

// Measured from the first press, the second drag passes 0.5 s while it is still held. It must
// survive that moment, 0.3 s into its own time, and be shot only by its own limit, before 0.6 s.
TEST_F(TouchInputTest, ReleaseEndsTheTimerSoTheNextPressGetsTheFullTime)
{
    prefs->draggingTimeToShoot = 0.5f;
    shooter->OnPointerDown({500, 100});
    shooter->OnDrag({500, 120});
    game.Advance(0.3);
    shooter->OnPointerUp({500, 120}); // too short: no shot
    shooter->OnPointerDown({500, 100});
    shooter->OnDrag({500, 600});
    game.Advance(0.3);
    EXPECT_TRUE(host.shots.empty()) << "the old drag's timer must not cut the new one short";
    game.Advance(0.3);
    EXPECT_EQ(host.shots.size(), 1u);
}

// The first drag has a host without a match, the second no host at all; the controller has to get
// through both. The host is put back before the check, as the fixture had it.
TEST_F(TouchInputTest, NoMatchOrNoHostDoesNothing)
{
    host.hasMatch = false;
    Drag({500, 100}, {500, 600});
    TouchInputHost::SetCurrent(nullptr);
    Drag({500, 100}, {500, 600});
    TouchInputHost::SetCurrent(&host);
    EXPECT_TRUE(host.shots.empty());
}

// Adds a goal with its three catch areas and a recogniser that the tests feed by hand, so no real
// pointer events are needed.
class SwipeTest : public TouchInputTest {
protected:
    SwipeTest()
    {
        goal = App::Stadium::GoalPostLoader::Build();
        swipes = engine::GameObject::Create("Swipes")->AddComponent<ETSwipeLoader>();
        swipes->SetRecognizer(&recognizer);
        game.RunFrames(1);
    }
    // Starts at (500, 500), passes the halfway point and lets go at the full offset. The offset is
    // in pixels with y growing downwards, so a negative y swipes up.
    void Swipe(glm::vec2 delta)
    {
        recognizer.PointerDown({500, 500});
        recognizer.PointerMove(glm::vec2(500, 500) + delta * 0.5f);
        recognizer.PointerUp(glm::vec2(500, 500) + delta);
    }
    App::Stadium::GoalPostLoader* goal = nullptr;
    ETSwipeLoader* swipes = nullptr;
    engine::SwipeRecognizer recognizer;
};

TEST_F(SwipeTest, DirectionPicksTheCatchArea)
{
    host.state = TouchInputHost::MatchState::Keeper;
    engine::Collider* left = goal->CatchAreaLeft;
    engine::Collider* mid = goal->CatchAreaMid;
    engine::Collider* right = goal->CatchAreaRight;
    // Screen y grows downwards for the recogniser.
    struct Case {
        glm::vec2 delta;
        SwipeDirection expected;
        engine::Collider* area;
        bool isLeft;
    } cases[] = {
        {{-200, 0}, SwipeDirection::Left, left, true},     {{-150, -150}, SwipeDirection::UpLeft, left, true},
        {{-150, 150}, SwipeDirection::DownLeft, left, true}, {{200, 0}, SwipeDirection::Right, right, false},
        {{150, -150}, SwipeDirection::UpRight, right, false}, {{150, 150}, SwipeDirection::DownRight, right, false},
        {{0, -200}, SwipeDirection::Up, mid, false},        {{0, 200}, SwipeDirection::Down, mid, false},
    };
    for (const Case& c : cases) {
        // Checks the direction first, so that a swipe read wrongly is not mistaken for a wrong
        // choice of area.
        ASSERT_EQ(engine::SwipeRecognizer::Classify(c.delta), c.expected);
        host.catches.clear();
        Swipe(c.delta);
        ASSERT_EQ(host.catches.size(), 1u) << engine::ToString(c.expected);
        EXPECT_EQ(host.catches[0].first, c.area) << engine::ToString(c.expected);
        EXPECT_EQ(host.catches[0].second, c.isLeft) << engine::ToString(c.expected);
    }
    // The log keeps the exact direction, although the catch treats UpLeft like Left.
    EXPECT_TRUE(capture.Contains("[On_SwipeEnd] gesture.swipe=UpLeft"));
    // A tap is no direction.
    host.catches.clear();
    Swipe({2, 1});
    EXPECT_TRUE(host.catches.empty());
}

// A catch needs both the Keeper state and the Match screen. Each is wrong once while the same
// swipe is played, and both are right again before the component is switched off, so that only the
// switch can explain the silence.
TEST_F(SwipeTest, SwipesOutsideKeepingAreIgnored)
{
    for (auto state : {TouchInputHost::MatchState::Shooter, TouchInputHost::MatchState::EndRound}) {
        host.state = state;
        Swipe({-200, 0});
    }
    host.state = TouchInputHost::MatchState::Keeper;
    host.screen = TouchInputHost::Screen::Other;
    Swipe({-200, 0});
    EXPECT_TRUE(host.catches.empty());
    // Disabled, the component lets go of the recogniser.
    host.screen = TouchInputHost::Screen::Match;
    swipes->SetEnabled(false);
    Swipe({-200, 0});
    EXPECT_TRUE(host.catches.empty());
    swipes->SetEnabled(true);
    Swipe({-200, 0});
    // Exactly one catch: after being enabled again the component listens once, not twice.
    EXPECT_EQ(host.catches.size(), 1u);
}

// The limit itself does not count: 50 px turns no page and 51 px does. A swipe to the left goes to
// the next round and one to the right to the previous. The match state stays at Shooter, so paging
// does not depend on keeping goal.
TEST_F(SwipeTest, SchedulePagesOnlyPastFiftyPixels)
{
    host.screen = TouchInputHost::Screen::RRSchedule;
    Swipe({-50, 0});
    Swipe({50, 0});
    EXPECT_EQ(host.next + host.previous, 0);
    Swipe({-51, 0});
    EXPECT_EQ(host.next, 1);
    Swipe({51, 0});
    EXPECT_EQ(host.previous, 1);
    Swipe({0, -300}); // up: nothing on the schedule
    Swipe({-300, -20});
    // The counters are not reset between swipes, so 2 means one more page since the last check. A
    // slight slope of 20 px over 300 px still counts as left.
    EXPECT_EQ(host.next, 2);
    EXPECT_EQ(host.previous, 1);
    EXPECT_TRUE(host.catches.empty());
}

} // namespace

namespace {

// The curl follows the widest sideways offset divided by the length, positive to the right. 15 px
// over 600 px (0.025) is still nothing, 55.5 px (0.0925) gives a quarter and 150 px (0.25) gives
// the full curl. In the hooked drag the line runs from (500, 100) to (700, 700), and the point
// (500, 600) lies 158 px left of it over a length of 632 px, again 0.25.
TEST_F(TouchInputTest, TheDragsBendGivesTheShotItsCurl)
{
    // Screen points from the bottom left; the drag goes up from the ball.
    struct Case {
        const char* name;
        std::vector<glm::vec2> path; // press, moves, release
        float curl;
    } cases[] = {
        {"straight", {{500, 100}, {500, 300}, {500, 500}, {500, 700}}, 0.0f},
        {"a wobble inside the dead zone", {{500, 100}, {515, 300}, {490, 500}, {500, 700}}, 0.0f},
        {"bulging right, a quarter of full", {{500, 100}, {555.5f, 400}, {500, 700}}, 0.25f},
        {"bulging left, fully", {{500, 100}, {350, 400}, {500, 700}}, -1.0f},
        {"bent past full stays full", {{500, 100}, {900, 400}, {500, 700}}, 1.0f},
        {"hooked right at the end: left of its line", {{500, 100}, {500, 600}, {700, 700}}, -1.0f},
    };
    for (const Case& c : cases) {
        host.shots.clear();
        host.curls.clear();
        shooter->OnPointerDown(c.path.front());
        // The last point is given both as a move and as the release, so the finger does not jump
        // when it is lifted.
        for (size_t i = 1; i < c.path.size(); ++i) shooter->OnDrag(c.path[i]);
        shooter->OnPointerUp(c.path.back());
        ASSERT_EQ(host.curls.size(), 1u) << c.name;
        EXPECT_NEAR(host.curls[0], c.curl, 0.01f) << c.name;
        // The bend never moves the aimed point.
        EXPECT_FLOAT_EQ(host.shots[0].x, c.path.back().x / 100.0f) << c.name;
    }
}

// The offset with the largest size wins and keeps its sign: in the left path -40 beats 20. A
// single point, or a path that ends where it began, has no length to divide by and gives 0. A bend
// that is not a number gives no curl.
TEST(ShotCurlTest, BendIsTheWidestSidewaysOffsetOverTheLength)
{
    using App::Stadium::ShotCurl::Bend;
    const std::vector<glm::vec2> right = {{0, 0}, {10, 50}, {30, 100}, {0, 200}};
    EXPECT_FLOAT_EQ(Bend(right), 30.0f / 200.0f);
    const std::vector<glm::vec2> left = {{0, 0}, {-40, 100}, {20, 150}, {0, 200}};
    EXPECT_FLOAT_EQ(Bend(left), -40.0f / 200.0f);
    const std::vector<glm::vec2> one = {{5, 5}};
    EXPECT_EQ(Bend(one), 0.0f);
    const std::vector<glm::vec2> nowhere = {{5, 5}, {40, 9}, {5, 5}};
    EXPECT_EQ(Bend(nowhere), 0.0f);
    EXPECT_EQ(App::Stadium::ShotCurl::CurlFromBend(std::nanf("")), 0.0f);
}

TEST_F(TouchInputTest, ALongDragKeepsABoundedPathWithItsWidestPoint)
{
    shooter->OnPointerDown({500, 100});
    // The drag bulges 200 px to the right over a height of 600 px, a bend of 0.33, well past the
    // 0.25 that gives full curl. Thinning the path may drop points, but it must keep enough of the
    // bulge for the curl to stay full. No frame runs, so the time limit cannot end the drag early.
    for (int i = 1; i <= 2000; ++i) {
        const float t = float(i) / 2000.0f;
        shooter->OnDrag({500.0f + 200.0f * std::sin(t * 3.14159265f), 100.0f + 600.0f * t});
    }
    // The bound is checked while the finger is still down, after all 2000 moves have gone in.
    EXPECT_LE(shooter->Path().size(), ShootController::MAX_PATH_POINTS);
    shooter->OnPointerUp({500, 700});
    ASSERT_EQ(host.curls.size(), 1u);
    EXPECT_FLOAT_EQ(host.curls[0], 1.0f);
}

} // namespace
