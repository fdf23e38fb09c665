// The automation line grammar: a verb, then space-separated arguments; a
// path, label, name, file or preference value runs to the end of the line,
// since object names may hold spaces ("South Korea").
#include "shell/automation/AutomationCommand.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace App {
namespace {

// Both loops test for empty before front() or back(), which are undefined on an empty view, so
// blank input comes out as an empty view. Stripping '\r' lets lines with CRLF endings parse like
// others. The result points into the caller's buffer and must not outlive it.
std::string_view Trim(std::string_view s) noexcept
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` is what follows, trimmed.
std::string_view NextWord(std::string_view& rest) noexcept
{
    rest = Trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    // substr(npos) would throw, and in a noexcept function that ends the program, so the last word
    // gets its own branch. "set  a b" gives the word "set" and leaves "a b"; an empty word comes
    // back only when nothing is left.
    rest = end == std::string_view::npos ? std::string_view() : Trim(rest.substr(end));
    return word;
}

// Takes `rest` by value, so the caller's view stays whole. The views returned still point into the
// original line.
std::vector<std::string_view> Words(std::string_view rest)
{
    std::vector<std::string_view> out;
    for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest))
        out.push_back(w);
    return out;
}

// The whole text must be a number: "12px" stops at 'p' and is refused. from_chars also accepts
// "inf" and "nan", which the isfinite test turns away. `out` may already be overwritten when this
// returns false, so callers drop the command on failure.
bool ParseDouble(std::string_view text, double& out) noexcept
{
    if (text.empty())
        return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// Whole numbers only: "10.5" stops at the point and is refused, as is a value too large for
// int64_t.
bool ParseInt(std::string_view text, int64_t& out) noexcept
{
    if (text.empty())
        return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Leaves `command` empty and `blank` false, which is how the session tells a bad line from a
// command and from a line to skip.
AutomationParseResult Fail(std::string message)
{
    AutomationParseResult r;
    r.error = std::move(message);
    return r;
}

AutomationParseResult Ok(AutomationCommand c)
{
    AutomationParseResult r;
    r.command = std::move(c);
    return r;
}

// Read both ways, name to value and value to name, so names and values must each stay unique.
constexpr std::array<std::pair<std::string_view, SwipeDirection>, 8> kDirections{{
    {"left", SwipeDirection::Left},
    {"right", SwipeDirection::Right},
    {"up", SwipeDirection::Up},
    {"down", SwipeDirection::Down},
    {"up-left", SwipeDirection::UpLeft},
    {"up-right", SwipeDirection::UpRight},
    {"down-left", SwipeDirection::DownLeft},
    {"down-right", SwipeDirection::DownRight},
}};

// Commands taking a canvas point ("press X Y") or a world point ("project X Y Z").
AutomationParseResult ParsePoint(AutomationVerb verb, std::string_view verbName, std::string_view rest, int dims)
{
    auto words = Words(rest);
    AutomationCommand c;
    c.verb = verb;
    // Lets the loop below fill x, y and z by index, so `dims` can be at most 3. The count check
    // comes before any indexing: "project 1 2" fails there with "project takes X Y Z".
    double* slots[3] = {&c.x, &c.y, &c.z};
    if (static_cast<int>(words.size()) != dims)
        return Fail(std::string(verbName) + (dims == 2 ? " takes X Y" : " takes X Y Z"));
    for (int i = 0; i < dims; ++i)
        if (!ParseDouble(words[static_cast<size_t>(i)], *slots[i]))
            return Fail(std::string(verbName) + ": '" + std::string(words[static_cast<size_t>(i)]) + "' is not a number");
    return Ok(c);
}

AutomationParseResult ParseWithText(AutomationVerb verb, std::string_view verbName, std::string_view rest,
                                    std::string_view what)
{
    if (rest.empty())
        return Fail(std::string(verbName) + " takes " + std::string(what));
    AutomationCommand c;
    c.verb = verb;
    // Takes the text whole, inner spaces included, and copies it so the command doesn't depend on
    // the line's buffer.
    c.text = std::string(rest);
    return Ok(c);
}

// Relies on `rest` being trimmed already: "quit " passes, "quit now" is refused.
AutomationParseResult ParseNoArguments(AutomationVerb verb, std::string_view verbName, std::string_view rest)
{
    if (!rest.empty())
        return Fail(std::string(verbName) + " takes no arguments");
    AutomationCommand c;
    c.verb = verb;
    return Ok(c);
}

AutomationParseResult ParseSwipe(std::string_view, std::string_view rest)
{
    auto words = Words(rest);
    if (words.empty() || words.size() > 2)
        return Fail("swipe takes DIR [LEN]");
    auto dir = ParseSwipeDirection(words[0]);
    if (!dir)
        return Fail("swipe: unknown direction '" + std::string(words[0]) + "'");
    AutomationCommand c;
    c.verb = AutomationVerb::Swipe;
    c.direction = *dir;
    // ParseDouble runs first and fills c.length, then the range tests read it. Without LEN none of
    // this runs and the default length of 300 stays.
    if (words.size() == 2 && (!ParseDouble(words[1], c.length) || c.length <= 0.0 || c.length > 4000.0))
        return Fail("swipe: LEN must be a length from 1 to 4000 pixels");
    return Ok(c);
}

// Looked up by name only, so two names may share a key, as "esc" and "back" do. The array size
// must match the list: spare entries would have empty names and would match an empty lookup.
constexpr std::array<std::pair<std::string_view, engine::Key>, 9> kKeys{{
    {"back", engine::Key::Back},
    {"esc", engine::Key::Back},
    {"up", engine::Key::Up},
    {"down", engine::Key::Down},
    {"left", engine::Key::Left},
    {"right", engine::Key::Right},
    {"enter", engine::Key::Enter},
    {"space", engine::Key::Space},
    {"return", engine::Key::Enter},
}};

// The stick pushes are not buttons and are missing here; AutomationPadNamed handles them after
// this table.
constexpr std::array<std::pair<std::string_view, engine::PadButton>, 12> kPadButtons{{
    {"a", engine::PadButton::A},
    {"b", engine::PadButton::B},
    {"x", engine::PadButton::X},
    {"y", engine::PadButton::Y},
    {"back", engine::PadButton::Back},
    {"start", engine::PadButton::Start},
    {"lb", engine::PadButton::LeftShoulder},
    {"rb", engine::PadButton::RightShoulder},
    {"up", engine::PadButton::DpadUp},
    {"down", engine::PadButton::DpadDown},
    {"left", engine::PadButton::DpadLeft},
    {"right", engine::PadButton::DpadRight},
}};

// `key NAME [S]` and `pad BUTTON [S]`.
AutomationParseResult ParseHeld(AutomationVerb verb, std::string_view verbName, std::string_view rest, bool known,
                                std::string_view names)
{
    auto words = Words(rest);
    // Comes before the test of `known`, so a bare "key" gets the usage message rather than a
    // complaint about an unknown empty name.
    if (words.empty() || words.size() > 2)
        return Fail(std::string(verbName) + " takes NAME [S]");
    if (!known)
        return Fail(std::string(verbName) + ": unknown name '" + std::string(words[0]) + "' (" + std::string(names) + ")");
    AutomationCommand c;
    c.verb = verb;
    // Keeps the name, not the key or button it stands for; the session looks it up again when it
    // runs the command.
    c.text = std::string(words[0]);
    // Without S, seconds stays 0, which means a tap. An S of 0 written out is refused, so "key up
    // 0.5" holds and "key up" taps.
    if (words.size() == 2 && (!ParseDouble(words[1], c.seconds) || c.seconds <= 0.0 || c.seconds > MaxHoldSeconds))
        return Fail(std::string(verbName) + ": S must be seconds from above 0 to 60");
    return Ok(c);
}

AutomationParseResult ParseKey(std::string_view verbName, std::string_view rest)
{
    // NextWord shortens the view it is given, so it works on a copy and `rest` reaches ParseHeld
    // with both words. If `rest` is empty the lookup finds nothing, and ParseHeld reports the word
    // count first.
    std::string_view first = rest;
    first = NextWord(first);
    return ParseHeld(AutomationVerb::Key, verbName, rest, AutomationKeyNamed(first).has_value(),
                     "back up down left right enter space");
}

AutomationParseResult ParsePad(std::string_view verbName, std::string_view rest)
{
    std::string_view first = rest;
    first = NextWord(first);
    return ParseHeld(AutomationVerb::Pad, verbName, rest, AutomationPadNamed(first).has_value(),
                     "a b x y back start lb rb up down left right stick-up stick-down stick-left stick-right");
}

AutomationParseResult ParseWait(std::string_view, std::string_view rest)
{
    auto words = Words(rest);
    AutomationCommand c;
    // The word count is tested first, so words[0] exists when it is read. Zero is accepted here,
    // and the session answers it without waiting.
    if (words.size() != 1 || !ParseDouble(words[0], c.seconds) || c.seconds < 0.0 || c.seconds > 86400.0)
        return Fail("wait takes a number of seconds");
    c.verb = AutomationVerb::Wait;
    return Ok(c);
}

AutomationParseResult ParseFrames(std::string_view, std::string_view rest)
{
    auto words = Words(rest);
    AutomationCommand c;
    // ParseInt keeps this to whole frames, from 0 to 100,000,000.
    if (words.size() != 1 || !ParseInt(words[0], c.frames) || c.frames < 0 || c.frames > 100'000'000)
        return Fail("frames takes a number of frames");
    c.verb = AutomationVerb::Frames;
    return Ok(c);
}

AutomationParseResult ParseWaitFor(std::string_view, std::string_view rest)
{
    auto words = Words(rest);
    if (words.empty() || words.size() > 2)
        return Fail("waitfor takes STATE [S]");
    AutomationCommand c;
    c.verb = AutomationVerb::WaitFor;
    // The state name is not checked here; the session compares it with its own lists when the
    // command runs.
    c.text = std::string(words[0]);
    // Set before S is parsed, so a given S overwrites the default.
    c.seconds = DefaultWaitForSeconds;
    if (words.size() == 2 && (!ParseDouble(words[1], c.seconds) || c.seconds < 0.0 || c.seconds > 86400.0))
        return Fail("waitfor: S must be a number of seconds");
    return Ok(c);
}

AutomationParseResult ParsePref(std::string_view, std::string_view rest)
{
    // Each call takes one word off `rest`, so after two calls only the value is left: "pref set
    // team South Korea" gives key "team" and value "South Korea".
    std::string_view op = NextWord(rest);
    std::string_view key = NextWord(rest);
    AutomationCommand c;
    if (op == "get") {
        if (key.empty() || !rest.empty())
            return Fail("pref get takes KEY");
        c.verb = AutomationVerb::PrefGet;
        c.text = std::string(key);
        return Ok(c);
    }
    if (op == "set") {
        // Only the key is required. With nothing after it, the value is an empty string.
        if (key.empty())
            return Fail("pref set takes KEY VALUE");
        c.verb = AutomationVerb::PrefSet;
        c.text = std::string(key);
        c.value = std::string(rest);
        return Ok(c);
    }
    return Fail("pref takes get or set");
}

// Each parser gets the command word (for its messages) and the rest of the line, trimmed.
using VerbParser = AutomationParseResult (*)(std::string_view verbName, std::string_view rest);

// The verb is a template argument, so each instance is a plain function that fits the VerbParser
// pointer. The lambdas in kVerbs fit too because they capture nothing.
template <AutomationVerb V>
AutomationParseResult NoArguments(std::string_view verbName, std::string_view rest)
{
    return ParseNoArguments(V, verbName, rest);
}

template <AutomationVerb V, int Dims>
AutomationParseResult PointArguments(std::string_view verbName, std::string_view rest)
{
    return ParsePoint(V, verbName, rest, Dims);
}

struct CommandWordParser {
    std::string_view word;
    VerbParser parse;
};

// Searched in order for an exact, case-sensitive match of the whole word, so "tap" does not catch
// "tap-text". A new verb also needs an enum value and a handler in the session's table.
constexpr CommandWordParser kVerbs[] = {
    {"state", NoArguments<AutomationVerb::State>},
    {"dump", NoArguments<AutomationVerb::Dump>},
    {"quit", NoArguments<AutomationVerb::Quit>},
    {"renderstats", NoArguments<AutomationVerb::RenderStats>},
    {"tap", [](std::string_view v, std::string_view r) { return ParseWithText(AutomationVerb::Tap, v, r, "an object path"); }},
    {"tap-text",
     [](std::string_view v, std::string_view r) { return ParseWithText(AutomationVerb::TapText, v, r, "a button label"); }},
    {"find", [](std::string_view v, std::string_view r) { return ParseWithText(AutomationVerb::Find, v, r, "an object name"); }},
    {"screenshot",
     [](std::string_view v, std::string_view r) { return ParseWithText(AutomationVerb::Screenshot, v, r, "a file name"); }},
    {"layercheck",
     [](std::string_view v, std::string_view r) { return ParseWithText(AutomationVerb::LayerCheck, v, r, "a file name"); }},
    {"press", PointArguments<AutomationVerb::Press, 2>},
    {"drag", PointArguments<AutomationVerb::Drag, 2>},
    {"release", PointArguments<AutomationVerb::Release, 2>},
    {"project", PointArguments<AutomationVerb::Project, 3>},
    {"swipe", ParseSwipe},
    {"key", ParseKey},
    {"pad", ParsePad},
    {"wait", ParseWait},
    {"frames", ParseFrames},
    {"waitfor", ParseWaitFor},
    {"pref", ParsePref},
};

} // namespace

std::optional<SwipeDirection> ParseSwipeDirection(std::string_view name) noexcept
{
    for (const auto& [text, dir] : kDirections)
        if (text == name)
            return dir;
    return std::nullopt;
}

std::string_view ToString(SwipeDirection direction) noexcept
{
    for (const auto& [text, dir] : kDirections)
        if (dir == direction)
            return text;
    // Reached only for a value outside the table, such as an enumerator added without a row there.
    return "left";
}

std::optional<engine::Key> AutomationKeyNamed(std::string_view name) noexcept
{
    for (const auto& [text, key] : kKeys)
        if (text == name)
            return key;
    return std::nullopt;
}

std::optional<AutomationPadInput> AutomationPadNamed(std::string_view name) noexcept
{
    // Starts with no button and the stick centred. A match sets either the button or one stick
    // axis, and callers tell the two apart by whether `button` holds a value: "up" is a button,
    // "stick-up" gives stickY = 1.
    AutomationPadInput in;
    for (const auto& [text, button] : kPadButtons)
        if (text == name) {
            in.button = button;
            return in;
        }
    if (name == "stick-up")
        in.stickY = 1.f;
    else if (name == "stick-down")
        in.stickY = -1.f;
    else if (name == "stick-left")
        in.stickX = -1.f;
    else if (name == "stick-right")
        in.stickX = 1.f;
    else
        return std::nullopt;
    return in;
}

AutomationParseResult ParseAutomationCommand(std::string_view line)
{
    // Measured before trimming, so surrounding whitespace counts towards the limit.
    if (line.size() > MaxAutomationLineLength)
        return Fail("line too long");
    std::string_view rest = Trim(line);
    if (rest.empty()) {
        AutomationParseResult r;
        r.blank = true;
        return r;
    }
    // Leaves `rest` trimmed, which the parsers that test rest.empty() or keep it as text depend
    // on.
    std::string_view verb = NextWord(rest);
    for (const auto& entry : kVerbs)
        if (entry.word == verb)
            return entry.parse(verb, rest);
    return Fail("unknown command '" + std::string(verb) + "'");
}

} // namespace App
