/*
 * Checks the text protocol at both ends: a line turned into a command, and an answer turned into
 * one line of JSON. ParseAutomationCommand has three outcomes, a command, a blank line or an error
 * text, and the tests keep them apart. Accepted lines, refused lines and the verbs are run from
 * tables, with SCOPED_TRACE naming the line that failed. Number fields and their defaults are read
 * in a test of their own. It all works by plain calls, with no engine running and no order between
 * the tests.
 */
#include "shell/automation/AutomationAnswer.h"
#include "shell/automation/AutomationCommand.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using App::AutomationVerb;
using App::ParseAutomationCommand;

// `text` is the main argument and `value` is the second one of "pref set". Numbers have no column
// here, so "key space 0.6" is checked for "space" alone.
struct GoodLine {
    const char* line;
    AutomationVerb verb;
    const char* text;
    const char* value;
};

TEST(AutomationCommandTest, EveryCommandParses)
{
    // The rows fix how a line is split. Blanks around it and a trailing carriage return are
    // dropped, while spaces inside a path, a label or a file name stay. In "waitfor match:Keeper
    // 5" the number is cut off the text. For "pref set" the first word is the key and the rest is
    // the value, so JSON with spaces comes through whole, and a missing value is an empty one.
    const GoodLine cases[] = {
        {"state", AutomationVerb::State, "", ""},
        {"  dump  ", AutomationVerb::Dump, "", ""},
        {"tap Stadium/SMManager/Home(Clone)/Mid/PlayGK", AutomationVerb::Tap, "Stadium/SMManager/Home(Clone)/Mid/PlayGK", ""},
        {"tap Teams/Content/South Korea", AutomationVerb::Tap, "Teams/Content/South Korea", ""},
        {"tap-text Play Cups", AutomationVerb::TapText, "Play Cups", ""},
        {"key back", AutomationVerb::Key, "back", ""},
        {"key space 0.6", AutomationVerb::Key, "space", ""},
        {"pad stick-left", AutomationVerb::Pad, "stick-left", ""},
        {"waitfor Home", AutomationVerb::WaitFor, "Home", ""},
        {"waitfor match:Keeper 5", AutomationVerb::WaitFor, "match:Keeper", ""},
        {"pref get Debug_IsMatchSimulated", AutomationVerb::PrefGet, "Debug_IsMatchSimulated", ""},
        {"pref set Debug_IsMatchSimulated true", AutomationVerb::PrefSet, "Debug_IsMatchSimulated", "true"},
        {"pref set SavedText {\"a\": 1, \"b\": 2}", AutomationVerb::PrefSet, "SavedText", "{\"a\": 1, \"b\": 2}"},
        {"pref set Empty", AutomationVerb::PrefSet, "Empty", ""},
        {"find Ball", AutomationVerb::Find, "Ball", ""},
        {"screenshot /tmp/shot one.png", AutomationVerb::Screenshot, "/tmp/shot one.png", ""},
        {"quit\r", AutomationVerb::Quit, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto r = ParseAutomationCommand(c.line);
        // Asserted and not merely expected, because the lines below dereference the command.
        ASSERT_TRUE(r.command) << r.error;
        EXPECT_EQ(r.command->verb, c.verb);
        EXPECT_EQ(r.command->text, c.text);
        EXPECT_EQ(r.command->value, c.value);
    }
}

// One line for each command of the protocol, so a command word dropped from
// the parser's table, or a verb no word reaches, shows here.
TEST(AutomationCommandTest, EveryProtocolCommandReachesItsVerbAndEveryVerbIsReached)
{
    const std::pair<const char*, AutomationVerb> cases[] = {
        {"state", AutomationVerb::State},
        {"dump", AutomationVerb::Dump},
        {"tap Canvas/PlayGK", AutomationVerb::Tap},
        {"tap-text Play", AutomationVerb::TapText},
        {"press 1 2", AutomationVerb::Press},
        {"drag 1 2", AutomationVerb::Drag},
        {"release 1 2", AutomationVerb::Release},
        {"swipe down-right 40", AutomationVerb::Swipe},
        {"key back", AutomationVerb::Key},
        {"pad a", AutomationVerb::Pad},
        {"wait 0.5", AutomationVerb::Wait},
        {"frames 3", AutomationVerb::Frames},
        {"waitfor Match 2", AutomationVerb::WaitFor},
        {"pref get K", AutomationVerb::PrefGet},
        {"pref set K V", AutomationVerb::PrefSet},
        {"find Ball", AutomationVerb::Find},
        {"project 1 2 3", AutomationVerb::Project},
        {"screenshot a.png", AutomationVerb::Screenshot},
        {"renderstats", AutomationVerb::RenderStats},
        {"layercheck a.png", AutomationVerb::LayerCheck},
        {"quit", AutomationVerb::Quit},
    };
    std::set<AutomationVerb> reached;
    for (const auto& [line, verb] : cases) {
        SCOPED_TRACE(line);
        auto r = ParseAutomationCommand(line);
        ASSERT_TRUE(r.command) << r.error;
        EXPECT_EQ(r.command->verb, verb);
        reached.insert(r.command->verb);
    }
    // The 21 rows name 21 different verbs, so the set and the count agree only while each verb has
    // its row. A new verb that raises the count needs a line in the table too.
    EXPECT_EQ(reached.size(), App::AutomationVerbCount);
}

TEST(AutomationCommandTest, NumbersAndDefaults)
{
    auto press = ParseAutomationCommand("press 540 960.5");
    ASSERT_TRUE(press.command);
    EXPECT_EQ(press.command->verb, AutomationVerb::Press);
    EXPECT_DOUBLE_EQ(press.command->x, 540.0);
    EXPECT_DOUBLE_EQ(press.command->y, 960.5);

    auto project = ParseAutomationCommand("project 0 1.2 -11");
    ASSERT_TRUE(project.command);
    EXPECT_DOUBLE_EQ(project.command->z, -11.0);

    auto swipe = ParseAutomationCommand("swipe up-left");
    ASSERT_TRUE(swipe.command);
    EXPECT_EQ(swipe.command->direction, App::SwipeDirection::UpLeft);
    // The length when the line names none.
    EXPECT_DOUBLE_EQ(swipe.command->length, 300.0);
    auto swipeLen = ParseAutomationCommand("swipe right 120");
    ASSERT_TRUE(swipeLen.command);
    EXPECT_DOUBLE_EQ(swipeLen.command->length, 120.0);

    auto waitfor = ParseAutomationCommand("waitfor Leagues");
    ASSERT_TRUE(waitfor.command);
    EXPECT_DOUBLE_EQ(waitfor.command->seconds, App::DefaultWaitForSeconds);

    auto frames = ParseAutomationCommand("frames 30");
    ASSERT_TRUE(frames.command);
    EXPECT_EQ(frames.command->frames, 30);
    auto wait = ParseAutomationCommand("wait 1.5");
    ASSERT_TRUE(wait.command);
    EXPECT_DOUBLE_EQ(wait.command->seconds, 1.5);

    // Leaving the seconds out gives 0, which stands for a tap. Writing the 0 is refused, as "key
    // space 0" in the table of bad lines shows.
    auto tap = ParseAutomationCommand("key enter");
    ASSERT_TRUE(tap.command);
    EXPECT_DOUBLE_EQ(tap.command->seconds, 0.0); // a tap
    auto hold = ParseAutomationCommand("pad a 0.75");
    ASSERT_TRUE(hold.command);
    EXPECT_DOUBLE_EQ(hold.command->seconds, 0.75);
    EXPECT_EQ(App::AutomationKeyNamed("esc"), engine::Key::Back);
    // A pad name stands for either a button or a push of the stick. For the stick `button` is
    // empty and the axes carry the direction, with down as -1. The plain "up" below is the button
    // of the direction pad, not the stick.
    auto stick = App::AutomationPadNamed("stick-down");
    ASSERT_TRUE(stick);
    EXPECT_FALSE(stick->button);
    EXPECT_FLOAT_EQ(stick->stickY, -1.f);
    EXPECT_EQ(App::AutomationPadNamed("up")->button, engine::PadButton::DpadUp);
}

TEST(AutomationCommandTest, BadLinesAreRefusedWithAReason)
{
    // Besides unknown words and missing arguments, these hold the limits: words left over ("state
    // now", "quit now"), numbers that are not finite ("nan"), a part of a frame ("frames 1.5") and
    // a hold that is too long ("key space 61"). "pref set" fails for want of a key; with a key and
    // no value it is accepted.
    const char* bad[] = {
        "jump", "state now", "tap", "tap-text   ", "press 1", "press 1 2 3", "press x 2", "drag 1 nan",
        "project 1 2", "swipe", "swipe sideways", "swipe left -5", "swipe left 10 20", "key home", "key",
        "key space 0", "key space -1", "key space 61", "key up 1 2", "pad", "pad z", "pad a soon",
        "wait", "wait -1", "wait soon", "frames -2", "frames 1.5", "waitfor", "waitfor Home x",
        "pref", "pref get", "pref get a b", "pref del x", "pref set", "find", "screenshot", "quit now",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        auto r = ParseAutomationCommand(line);
        // A refused line has neither a command nor the blank mark, but it does have a reason. A
        // blank line is no error, and the session test relies on it getting no answer.
        EXPECT_FALSE(r.command);
        EXPECT_FALSE(r.blank);
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_TRUE(ParseAutomationCommand("").blank);
    EXPECT_TRUE(ParseAutomationCommand(" \t\r").blank);
    EXPECT_FALSE(ParseAutomationCommand(std::string(App::MaxAutomationLineLength + 1, 'a')).command);
}

TEST(AutomationAnswerTest, ShapesPutOkFirstAndSurviveBadText)
{
    // The expected text holds only if the JSON object keeps the order of insertion, with "ok" put
    // ahead of the caller's fields. A null field is written as null and not left out.
    App::AutomationJson fields = App::AutomationJson::object();
    fields["screen"] = "Home";
    fields["match"] = nullptr;
    EXPECT_EQ(App::AutomationAnswer::ToLine(App::AutomationAnswer::Ok(fields)),
              R"({"ok":true,"screen":"Home","match":null})");
    EXPECT_EQ(App::AutomationAnswer::ToLine(App::AutomationAnswer::Ok()), R"({"ok":true})");
    EXPECT_EQ(App::AutomationAnswer::ToLine(App::AutomationAnswer::Fail("no \"x\"")), R"({"ok":false,"error":"no \"x\""})");
    // A name with a broken byte still gives one valid line.
    std::string line = App::AutomationAnswer::ToLine(App::AutomationAnswer::Fail(std::string("bad \xff byte")));
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The byte 0xff cannot occur in UTF-8, and the JSON library's default dump throws on such
    // text, so ToLine has to cope with it for the line to be valid.
    EXPECT_TRUE(nlohmann::json::accept(line));
}

} // namespace
