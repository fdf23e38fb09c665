/*
 * Runs whole automation sessions against a fake game. Command lines go into a CommandQueue, an
 * AutomationSession on a headless engine works them off frame by frame, and the answers come back
 * through a callback as lines of JSON. RunScript does this for most tests, while one builds its
 * session by hand to make the engine quit in mid-command, and another first sends its input
 * through the CommandReader thread. FakeGame stamps injected events with the global frame count,
 * so the expected lists fix the exact timing and rely on the count starting at 0 for a new
 * harness.
 */
#include "shell/automation/AutomationSession.h"
#include "shell/automation/AutomationCommand.h"
#include "shell/automation/CommandReader.h"

#include "engine/time/Time.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using App::AutomationJson;
using nlohmann::json;

// A game whose screen turns to "Home" at a chosen frame and which records
// every injected event with the frame it came in.
class FakeGame : public App::AutomationGame {
public:
    // With 30, frames 0 to 29 report "Preload" and frame 30 is the first to report "Home".
    int64_t homeAtFrame = 30;
    std::vector<std::string> events;
    std::map<std::string, std::string> prefs;

    AutomationJson State() override { return {{"screen", ScreenState()}, {"locked", false}}; }
    std::string ScreenState() override { return engine::Time::FrameCount() >= homeAtFrame ? "Home" : "Preload"; }
    bool IsScreenReady() override { return true; }
    std::string MatchState() override { return ""; }
    AutomationJson Dump() override { return {{"screen", ScreenState()}, {"items", AutomationJson::array()}}; }
    // One path is a hit, at 300,400. For others the text in the last field becomes the error of
    // the answer.
    App::TapTarget FindTapTarget(std::string_view path) override
    {
        if (path == "Canvas/PlayGK")
            return {true, 300, 400, {}};
        return {false, 0, 0, "no object at " + std::string(path)};
    }
    App::TapTarget FindTapTargetByText(std::string_view) override { return {false, 0, 0, "covered by MsgDialog"}; }
    void InjectPointer(App::PointerPhase phase, double x, double y) override
    {
        // Coordinates are cut to whole numbers, so the expected events can be written without
        // fractions.
        const char* name = phase == App::PointerPhase::Down ? "down" : phase == App::PointerPhase::Move ? "move" : "up";
        events.push_back(std::to_string(engine::Time::FrameCount()) + ":" + name + " " + std::to_string(int(x)) + ","
                         + std::to_string(int(y)));
    }
    void InjectKey(engine::Key key, bool down) override
    {
        // Keys and pad buttons are recorded by their enum number, so the expected lists depend on
        // the order of those enums: "key back" shows as key 0 and "key space" as key 6.
        events.push_back(std::to_string(engine::Time::FrameCount()) + ":key " + std::to_string(int(key))
                         + (down ? " down" : " up"));
    }
    void InjectPadButton(engine::PadButton button, bool down) override
    {
        events.push_back(std::to_string(engine::Time::FrameCount()) + ":pad " + std::to_string(int(button))
                         + (down ? " down" : " up"));
    }
    void InjectStick(float x, float y) override
    {
        events.push_back(std::to_string(engine::Time::FrameCount()) + ":stick " + std::to_string(int(x)) + ","
                         + std::to_string(int(y)));
    }
    std::optional<std::string> PrefGet(std::string_view key) override
    {
        // A missing key gives nullopt, which the session answers as "value":null, unlike a key
        // that is set to an empty text.
        auto it = prefs.find(std::string(key));
        if (it == prefs.end())
            return std::nullopt;
        return it->second;
    }
    std::string PrefSet(std::string_view key, std::string_view value) override
    {
        prefs[std::string(key)] = std::string(value);
        // An empty text means success. Screenshot below returns a reason instead, and the session
        // turns that into a failed answer.
        return {};
    }
    AutomationJson Find(std::string_view, std::string& error) override
    {
        error = "no camera";
        return nullptr;
    }
    // Leaves the error text untouched, so the answer is ok although "canvas" is null.
    AutomationJson Project(double, double, double, std::string&) override { return {{"canvas", nullptr}}; }
    std::string Screenshot(std::string_view) override { return "screenshots need a window"; }
};

struct Run {
    std::vector<json> answers;
    int64_t framesRun = 0;
    int exitStatus = -1;
};

// Each call builds its own engine, so scripts do not share frames. Closing the queue marks the end
// of input, which makes the session quit once the lines are answered; without it the script needs
// a "quit". Finish follows the loop so that a command still running gets its answer.
Run RunScript(FakeGame& game, const std::vector<std::string>& lines, bool close = true)
{
    testing_support::HeadlessGame harness;
    auto queue = std::make_shared<App::CommandQueue>();
    for (const auto& l : lines)
        queue->Push(l);
    if (close)
        queue->Close();
    // Declared before the session, whose callback writes into it by reference, so it outlives the
    // session.
    Run run;
    App::AutomationSession session(harness.GetEngine(), game, queue,
                                   [&](const std::string& line) { run.answers.push_back(json::parse(line)); }, true);
    run.exitStatus = harness.GetEngine().Run(10000);
    session.Finish();
    run.framesRun = engine::Time::FrameCount();
    return run;
}

TEST(AutomationSessionTest, OneAnswerPerCommandAndEndOfInputQuits)
{
    testing_support::LogCapture logs;
    FakeGame game;
    auto run = RunScript(game, {"state", "", "bogus", "pref get A", "pref set A 1 2", "pref get A", "screenshot x.png",
                                "find Ball", "project 0 0 0"});
    // Nine lines give eight answers, as the empty one gets none. Answer 1 therefore belongs to
    // "bogus", and the later ones sit one place before their line.
    ASSERT_EQ(run.answers.size(), 8u);
    EXPECT_EQ(run.answers[0], json::parse(R"({"ok":true,"screen":"Preload","locked":false})"));
    EXPECT_EQ(run.answers[1]["ok"], false);
    EXPECT_EQ(run.answers[2], json::parse(R"({"ok":true,"value":null})"));
    EXPECT_EQ(run.answers[3], json::parse(R"({"ok":true})"));
    EXPECT_EQ(run.answers[4], json::parse(R"({"ok":true,"value":"1 2"})"));
    EXPECT_EQ(run.answers[5]["error"], "screenshots need a window");
    EXPECT_EQ(run.answers[6]["error"], "no camera");
    EXPECT_EQ(run.answers[7], json::parse(R"({"ok":true,"canvas":null})"));
    EXPECT_EQ(run.exitStatus, 0);
    // Commands that need no frame run before the first frame ends.
    EXPECT_EQ(run.framesRun, 1);
}

// A line of many megabytes is cut while it is read: what is held stays
// within the line limit, the line is answered as too long, and the
// commands after it run as usual.
TEST(AutomationSessionTest, AnEndlessLineIsCutAsItIsReadAndTheSessionGoesOn)
{
    const size_t limit = App::MaxAutomationLineLength;
    std::istringstream input(std::string(20'000'000, 'x') + "\nstate\n" + std::string(limit, 'y') + "\npref get A");
    auto queue = App::CommandReader::StartThread(input);
    std::vector<std::string> lines;
    // The reader works on its own thread, so a pop can time out after 100 ms with nothing, and the
    // loop simply asks again until the queue is finished.
    while (!queue->IsFinished())
        if (auto line = queue->WaitPop(std::chrono::milliseconds(100)))
            lines.push_back(std::move(*line));
    ASSERT_EQ(lines.size(), 4u);
    // One character over the limit is kept, which is enough for the parser to see that the line
    // was too long.
    EXPECT_EQ(lines[0].size(), limit + 1);
    EXPECT_LE(lines[0].capacity(), 2 * limit); // never grown to the whole line
    EXPECT_EQ(lines[1], "state");
    EXPECT_EQ(lines[2].size(), limit); // at the limit: whole
    EXPECT_EQ(lines[3], "pref get A");  // the last line needs no newline

    FakeGame game;
    auto run = RunScript(game, lines);
    ASSERT_EQ(run.answers.size(), 4u);
    EXPECT_EQ(run.answers[0], json::parse(R"({"ok":false,"error":"line too long"})"));
    EXPECT_EQ(run.answers[1]["ok"], true);
    EXPECT_EQ(run.answers[1]["screen"], "Preload");
    // A line of exactly the limit is not too long, but its text is no command, so it is refused
    // for that.
    EXPECT_EQ(run.answers[2]["ok"], false);
    EXPECT_EQ(run.answers[3], json::parse(R"({"ok":true,"value":null})"));
}

TEST(AutomationSessionTest, FramesWaitAndWaitforPaceTheLoop)
{
    FakeGame game;
    auto run = RunScript(game, {"frames 10", "state", "wait 0.25", "waitfor Home", "waitfor Home", "waitfor Leagues 1",
                                "waitfor Nowhere", "waitfor match:Keeper 0"});
    ASSERT_EQ(run.answers.size(), 8u);
    EXPECT_EQ(run.answers[0]["ok"], true);
    EXPECT_EQ(run.answers[1]["screen"], "Preload");
    EXPECT_EQ(run.answers[3], json::parse(R"({"ok":true,"screen":"Home"})"));
    EXPECT_EQ(run.answers[4]["ok"], true); // already there: no frame passes
    EXPECT_EQ(run.answers[5]["ok"], false);
    // A wait that runs out still tells which screen is shown.
    EXPECT_EQ(run.answers[5]["screen"], "Home");
    // An unknown name is refused at once and not waited for: the upper bound of 93 frames below
    // leaves no room for such a wait.
    EXPECT_NE(run.answers[6]["error"].get<std::string>().find("unknown screen state"), std::string::npos);
    // Zero seconds is accepted here, unlike for a key, and the state that is not there fails the
    // command.
    EXPECT_EQ(run.answers[7]["ok"], false);
    // 10 frames, 15 frames (0.25 s at 60 fps), to frame 30, then 60 frames of a
    // second that never reaches Leagues.
    EXPECT_GE(run.framesRun, 90);
    // The waits add up to 10 + 15 + 5 + 60 = 90 frames, and three more are allowed for the steps
    // between commands.
    EXPECT_LE(run.framesRun, 93);
}

// A window's renderer: it counts the frame it was asked to, and says which.
class CountingGame : public FakeGame {
public:
    int64_t askedAt = -1;
    bool CountPixelsNextFrame() override
    {
        askedAt = engine::Time::FrameCount();
        return true;
    }
    // A request made on frame 3 and read on frame 4 gives 1. Without a request askedAt stays -1,
    // and the result would be the frame count plus one.
    AutomationJson RenderStats() override { return {{"frames_since_asked", engine::Time::FrameCount() - askedAt}}; }
};

TEST(AutomationSessionTest, RenderstatsAnswersWithTheCountedFrameOrSaysWhyNot)
{
    FakeGame headless;
    // FakeGame does not override the pixel count, so the base class's refusal is what gets
    // answered here.
    auto refused = RunScript(headless, {"renderstats"});
    ASSERT_EQ(refused.answers.size(), 1u);
    EXPECT_EQ(refused.answers[0]["ok"], false);
    EXPECT_NE(refused.answers[0]["error"].get<std::string>().find("window"), std::string::npos);

    CountingGame window;
    auto counted = RunScript(window, {"frames 3", "renderstats", "state"});
    ASSERT_EQ(counted.answers.size(), 3u);
    EXPECT_EQ(counted.answers[1]["ok"], true);
    // Answered after the one frame drawn since the request: that frame's figures.
    EXPECT_EQ(counted.answers[1]["render"]["frames_since_asked"], 1);
    EXPECT_FALSE(counted.answers[2].contains("render"));
}

TEST(AutomationSessionTest, TapsAndSwipesArePointerEventsOnSuccessiveFrames)
{
    FakeGame game;
    auto run = RunScript(game, {"tap Canvas/PlayGK", "tap Nothing/Here", "tap-text Play", "swipe right 60", "key back",
                                "press 10 20", "release 10 20"});
    ASSERT_EQ(run.answers.size(), 7u);
    EXPECT_EQ(run.answers[0]["ok"], true);
    EXPECT_EQ(run.answers[1]["error"], "no object at Nothing/Here");
    EXPECT_EQ(run.answers[2]["error"], "covered by MsgDialog");
    for (int i : {3, 4, 5, 6})
        EXPECT_EQ(run.answers[static_cast<size_t>(i)]["ok"], true);
    // The tap goes down on frame 0 and up on frame 1. Input that follows comes two frames after
    // the last event, as from 1 to 3, 10 to 12 and 13 to 15. The two refused taps between the
    // first tap and the swipe cost no frame. The swipe of 60 makes six moves of 10, and the
    // pointer goes up on the frame after the last.
    const std::vector<std::string> expected = {
        "0:down 300,400", "1:up 300,400",
        // the swipe starts in the middle of the canvas and moves 10 pixels a frame
        "3:down 540,960", "4:move 550,960", "5:move 560,960", "6:move 570,960", "7:move 580,960", "8:move 590,960",
        "9:move 600,960", "10:up 600,960", "12:key 0 down", "13:key 0 up", "15:down 10,20", "17:up 10,20"};
    EXPECT_EQ(game.events, expected);
}

// A held key or button goes up once its seconds have passed (60 frames a
// second here), and the answer comes a frame after; a stick push is let go
// back to the centre.
TEST(AutomationSessionTest, KeysAndPadButtonsAreHeldForTheirSeconds)
{
    FakeGame game;
    auto run = RunScript(game, {"key space 0.5", "pad a", "pad stick-left 0.1", "key home", "pad z"});
    ASSERT_EQ(run.answers.size(), 5u);
    for (int i : {0, 1, 2})
        EXPECT_EQ(run.answers[static_cast<size_t>(i)]["ok"], true);
    EXPECT_EQ(run.answers[3]["ok"], false);
    EXPECT_EQ(run.answers[4]["ok"], false);
    // Half a second is 30 frames, so the key is held from 0 to 30. The pad button has no seconds
    // and goes up on the next frame, 32 to 33, and the stick's 0.1 seconds are 6 frames, 35 to 41.
    // "key home" and "pad z" are refused and leave no event.
    const std::vector<std::string> expected = {"0:key 6 down", "30:key 6 up", "32:pad 0 down", "33:pad 0 up",
                                               "35:stick -1,0", "41:stick 0,0"};
    EXPECT_EQ(game.events, expected);
}

TEST(AutomationSessionTest, QuitAnswersAndStopsReading)
{
    FakeGame game;
    // The queue stays open here, so it is "quit" and not the end of input that stops the run, and
    // "state" behind it gets no answer.
    auto run = RunScript(game, {"quit", "state"}, false);
    ASSERT_EQ(run.answers.size(), 1u);
    EXPECT_EQ(run.answers[0], json::parse(R"({"ok":true})"));
    EXPECT_EQ(run.exitStatus, 0);
}

TEST(AutomationSessionTest, AGameThatQuitsByItselfStillAnswersTheRunningCommand)
{
    FakeGame game;
    testing_support::HeadlessGame harness;
    auto queue = std::make_shared<App::CommandQueue>();
    queue->Push("frames 100");
    std::vector<json> answers;
    App::AutomationSession session(harness.GetEngine(), game, queue,
                                   [&](const std::string& line) { answers.push_back(json::parse(line)); }, true);
    // Ends the loop on frame 5, long before the 100 frames are over. Finish then closes the
    // pending command, and "quit":true in its answer tells the caller that the game ended first.
    harness.GetEngine().AddHook(engine::FramePhase::EndOfFrame, [&] {
        if (engine::Time::FrameCount() == 5)
            harness.GetEngine().Quit(0);
    });
    harness.GetEngine().Run(1000);
    session.Finish();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], json::parse(R"({"ok":true,"quit":true})"));
}

} // namespace
