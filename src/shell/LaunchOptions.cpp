// Command-line parsing and the --help text.
#include "shell/LaunchOptions.h"

#include <charconv>
#include <string_view>

namespace App {
namespace {

// Accepts the text only when all of it is the number: from_chars stops at the first character that
// does not fit, so "60" passes and "60fps" fails. It takes no leading space or plus sign, and no
// minus for an unsigned type.
template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    if (text.empty())
        return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "540x960" splits at index 3 into 540 and 960. "540x" fails on the empty half and "540x960x2" on
// the rest "960x2". w may already be written when h fails.
bool ParseSize(std::string_view text, int& w, int& h)
{
    auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0;
}

} // namespace

// args begins with the first real argument, not the program name. Parsing stops at the first
// mistake with the options read so far still in the result, so callers must look at error first. A
// repeated option overwrites the earlier value.
ParseResult ParseLaunchOptions(const std::vector<std::string>& args)
{
    ParseResult result;
    auto& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Only as the first word; the rest is passed on unparsed, so a --seed after it lands in
        // simArgs and not in seed.
        if (i == 0 && a == "sim") {
            o.sim = true;
            o.simArgs.assign(args.begin() + 1, args.end());
            return result;
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--automation") {
            o.automation = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay") {
            int n = 0;
            // Zero is allowed and differs from absent: RunGame tests whether the optional is set,
            // not its value.
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--autoplay takes a number of tournaments");
            o.autoplayTournaments = n;
        } else if (a == "--demo") {
            o.headless = true;
            o.demoSummary = true;
            // Keeps a count given earlier, and a later --autoplay overwrites the 1, so three
            // tournaments come out with either order of "--demo" and "--autoplay 3".
            if (!o.autoplayTournaments)
                o.autoplayTournaments = 1;
        } else if (a == "--seed") {
            uint64_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed))
                return fail("--seed takes a whole number");
            o.seed = seed;
        } else if (a == "--fps") {
            // RunGame divides 1.0 by this for the virtual clock's step, so zero must not get
            // through.
            if (!value(v) || !ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
                return fail("--fps takes a frame rate from 1 to 1000");
        } else if (a == "--frames") {
            // Zero is refused because a maxFrames of 0 already means no limit.
            if (!value(v) || !ParseNumber(v, o.maxFrames) || o.maxFrames < 1)
                return fail("--frames takes a number of frames");
        } else if (a == "--window") {
            if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
                return fail("--window takes a size such as 540x960");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return fail("--data-dir takes a folder");
        } else if (a == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty())
                return fail("--assets takes a folder");
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    return result;
}

std::string LaunchHelpText()
{
    // The defaults quoted here repeat the initial values in LaunchOptions and must be changed
    // along with them.
    return R"(Vantaro 2020 - a penalty-kick football game

Usage:
  vantaro [options]                 play in a window
  vantaro --headless [options]      run the same game loop with no window and no audio
  vantaro sim goals A B [--count N] [--knockout] [--seed S]
  vantaro sim cup ID [--seed S] [--team TEAM_ID]
  vantaro sim league ID [--seed S] [--team TEAM_ID]

Options:
  --help                 show this text
  --version              print the version
  --headless             no window, no audio device, virtual clock
  --automation           read line commands on standard input, answer JSON lines
  --autoplay N           play N tournaments with every user match simulated
                         (one JSON line each)
  --demo                 headless: play one such tournament and print a short summary
  --data-dir DIR         folder of the preference store and other per-user files
  --assets DIR           folder of the shipped resources
  --seed N               seed the global random generator
  --fps N                frame rate of the virtual clock (default 60)
  --frames N             quit after N frames
  --window WxH           window size (default 540x960)
  --fullscreen           start full screen
)";
}

} // namespace App
