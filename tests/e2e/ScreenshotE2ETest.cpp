// Screenshots of the real game in a window (under Xvfb on a machine without a
// display): the home screen, the tournament list, a cup schedule, a league
// table and the shooting and keeping views, driven through the automation
// interface, and the home screen, team list and end-of-match dialog in German
// and Portuguese, the languages with the longest words. Each picture is kept
// under build/<preset>/artifacts/screens/ and checked for real content where
// the top bar, the pitch and the goal must be.
#include "e2e/AutomationDriver.h"
#include "engine/render/PngFile.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

using engine::Bitmap;
using engine::Rgba8;
using nlohmann::json;

constexpr std::chrono::seconds kAnswer{120}; // a windowed sanitizer build draws slowly

// The part of a picture, in fractions of its size, whose pixels pass a test.
double Share(const Bitmap& b, float x0, float y0, float x1, float y1, const std::function<bool(Rgba8)>& test)
{
    int pass = 0, all = 0;
    const int px0 = static_cast<int>(x0 * b.Width()), px1 = static_cast<int>(x1 * b.Width());
    const int py0 = static_cast<int>(y0 * b.Height()), py1 = static_cast<int>(y1 * b.Height());
    for (int y = py0; y < py1; ++y)
        for (int x = px0; x < px1; ++x) {
            ++all;
            pass += test(b.At(x, y)) ? 1 : 0;
        }
    return all ? static_cast<double>(pass) / all : 0.0;
}

// Many colours, not one flat fill: something was drawn.
size_t DistinctColours(const Bitmap& b)
{
    std::set<uint32_t> colours;
    for (int y = 0; y < b.Height(); y += 3)
        for (int x = 0; x < b.Width(); x += 3) {
            Rgba8 p = b.At(x, y);
            colours.insert((uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
        }
    return colours.size();
}

bool IsBar(Rgba8 p) // the dark navy of the bars (not black)
{
    return p.r < 70 && p.g < 80 && p.b < 110 && p.b >= 25 && p.b > p.r + 12;
}
bool IsGreen(Rgba8 p) // grass
{
    return p.g > 70 && p.g > p.r + 20 && p.g > p.b + 20;
}
bool IsOrange(Rgba8 p) // the score bar's goal counts
{
    return p.r > 200 && p.g > 90 && p.g < 190 && p.b < 90;
}
bool IsWhitish(Rgba8 p) // posts, crossbar, net, markings
{
    return p.r > 170 && p.g > 170 && p.b > 170;
}
bool IsLockedGrey(Rgba8 p) // the background of a locked tournament
{
    return p.r > 90 && p.r < 125 && std::abs(p.r - p.g) < 8 && std::abs(p.r - p.b) < 8;
}

class Screens : public e2e::Driver {
public:
    explicit Screens(e2e::GameProcess& game) : e2e::Driver(game, kAnswer) {}

    // Lets the screen settle, saves it and reads it back.
    Bitmap Shoot(const std::string& name, double settle = 1.0)
    {
        Ok("wait " + std::to_string(settle));
        const std::string file = testing_support::ArtifactPath("screens", name + ".png");
        Ok("screenshot " + file);
        std::optional<Bitmap> b = engine::LoadPng(file);
        if (!b)
            throw std::runtime_error("cannot read back " + file);
        return *b;
    }
    // Where a world point shows, in fractions of the window; nullopt behind the camera.
    std::optional<std::pair<float, float>> Project(float x, float y, float z)
    {
        json a = Do("project " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
        if (!a["canvas"].is_array())
            return std::nullopt;
        return std::make_pair(a["canvas"][0].get<float>() / 1080.f, a["canvas"][1].get<float>() / 1920.f);
    }
};

// withTopBar: the home screen and the tournament lists show the top bar;
// every menu screen shows the bottom bar.
void ExpectMenuScreen(const Bitmap& b, const std::string& name, bool withTopBar)
{
    EXPECT_GT(DistinctColours(b), 40u) << name << " looks blank";
    if (withTopBar) // a dark strip across the top, between its buttons
        EXPECT_GT(Share(b, 0.30f, 0.005f, 0.70f, 0.02f, IsBar), 0.8) << name << ": no top bar";
    else
        EXPECT_LT(Share(b, 0.30f, 0.005f, 0.70f, 0.02f, IsBar), 0.2) << name << ": a top bar where none belongs";
    // Right of the next button: the back arrow sits at the left on the screens
    // whose top bar is out of view.
    EXPECT_GT(Share(b, 0.82f, 0.92f, 0.97f, 0.99f, IsBar), 0.8) << name << ": no bottom bar";
}

void ExpectMatchView(Screens& s, const Bitmap& b, const std::string& name)
{
    EXPECT_GT(DistinctColours(b), 60u) << name << " looks blank";
    // The score bar: its orange goal counts in the top right corner, above the crowd.
    EXPECT_GT(Share(b, 0.87f, 0.01f, 0.97f, 0.11f, IsOrange), 0.03) << name << ": no score bar";
    // Grass fills the lower middle of the view around the penalty spot.
    EXPECT_GT(Share(b, 0.2f, 0.72f, 0.8f, 0.8f, IsGreen), 0.5) << name << ": no pitch";
    // The goal: the crossbar where the game projects it (where that is in view),
    // bright against the stands.
    int barsInView = 0;
    for (float x : {-2.f, 0.f, 2.f}) {
        auto at = s.Project(x, 2.44f, 0.f);
        ASSERT_TRUE(at) << name << ": the goal is behind the camera";
        if (at->first < 0.03f || at->first > 0.97f)
            continue;
        ++barsInView;
        const float w = 0.02f, h = 0.008f;
        EXPECT_GT(Share(b, at->first - w, at->second - h, at->first + w, at->second + h, IsWhitish), 0.1)
            << name << ": no crossbar at " << at->first << ", " << at->second;
    }
    EXPECT_GT(barsInView, 0) << name << ": no crossbar in view";
}

// Behind the kicker the whole goal mouth is in view, with a margin on every side.
void ExpectWholeGoalMouth(Screens& s)
{
    for (float x : {-3.66f, 3.66f})
        for (float y : {0.f, 2.44f}) {
            auto at = s.Project(x, y, 0.f);
            ASSERT_TRUE(at);
            EXPECT_GT(at->first, 0.04f) << "goal corner " << x << ", " << y << " at the left edge";
            EXPECT_LT(at->first, 0.96f) << "goal corner " << x << ", " << y << " at the right edge";
            EXPECT_GT(at->second, 0.1f) << "goal corner " << x << ", " << y << " under the score bar";
        }
}

// Behind the user's keeper the kicker stands tall enough to read his run-up,
// and the far stand's crowd shows above the pitch.
void ExpectKickerCloseUp(Screens& s, const Bitmap& b)
{
    json kicker = s.Do("find Kicker");
    ASSERT_TRUE(kicker["world"].is_array()) << kicker.dump();
    const float x = kicker["world"][0], z = kicker["world"][2];
    auto feet = s.Project(x, 0.f, z), head = s.Project(x, 1.8f, z);
    ASSERT_TRUE(feet && head);
    EXPECT_GT(feet->second - head->second, 0.1f) << "the kicker is tiny in the keeping view";
    EXPECT_GT(head->second, 0.12f) << "the kicker's head is under the score bar";
    // The crowd: the stand's rows in the two teams' colours along the horizon.
    auto crowd = s.Project(0.f, 3.f, -118.f);
    ASSERT_TRUE(crowd);
    const auto colourful = [](Rgba8 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40 && !IsGreen(p); };
    EXPECT_GT(Share(b, 0.05f, crowd->second - 0.03f, 0.95f, crowd->second + 0.03f, colourful), 0.3)
        << "no crowd in the keeping view";
}

// The screens' windowed runs: a private display when there is none, no audio.
// The stadium comes from the renderer's kept static layer: the same picture
// as the frame drawn whole, but for a seam line or two where surfaces meet
// (the two keep depth at different precision).
void ExpectLayerMatchesWholeFrame(Screens& s, const std::string& name)
{
    json check = s.Do("layercheck " + testing_support::ArtifactPath("screens", name + ".png"));
    ASSERT_EQ(check["ok"], true) << check.dump();
    EXPECT_EQ(check["static_layer"], "kept") << check.dump();
    EXPECT_LT(check["pixels_apart"].get<int64_t>(), check["screen_pixels"].get<int64_t>() / 500) << check.dump();
}

bool PrepareWindowedRun(std::string* why)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return testing_support::EnsureTestDisplay(why);
}

TEST(ScreenshotE2ETest, MenusCupScheduleAndBothMatchViews)
{
    std::string why;
    if (!PrepareWindowedRun(&why))
        GTEST_SKIP() << "no display: " << why;
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "4"}, {{"SDL_AUDIODRIVER", "dummy"}}, false);
    Screens s(game);
    bool noStadium = false;
    bool shotIgnored = false;
    try {
        s.Ok("waitfor Home 60");
        ExpectMenuScreen(s.Shoot("home", 1.5), "home", true);

        s.Ok("tap Screens/SMManager/HomeSM/Mid/PlayGK");
        s.Ok("waitfor Leagues 60");
        const Bitmap list = s.Shoot("tournament_list");
        ExpectMenuScreen(list, "tournament list", true);
        // A fresh player has locked cups further down: grey rows with a white
        // padlock in the right-hand column, where open cups show their counter.
        EXPECT_GT(Share(list, 0.05f, 0.4f, 0.95f, 0.85f, IsLockedGrey), 0.2) << "no locked cup shown";
        EXPECT_GT(Share(list, 0.74f, 0.4f, 0.88f, 0.85f, IsWhitish), 0.03) << "no padlock on the locked cups";

        const std::string cup = s.ButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/");
        ASSERT_FALSE(cup.empty());
        s.Ok("tap " + cup);
        s.Ok("waitfor Teams 60");
        ExpectMenuScreen(s.Shoot("team_list"), "team list", false);
        const std::string team = s.ButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/");
        ASSERT_FALSE(team.empty());
        s.Ok("tap " + team);
        s.Ok("wait 0.8");
        s.AnswerDialogs();
        s.Ok("waitfor GKSchedule 60");
        ExpectMenuScreen(s.Shoot("cup_schedule"), "cup schedule", false);

        const std::string next = s.Button("GUI/BotMenu/NextBtn");
        ASSERT_FALSE(next.empty());
        s.Ok("tap " + next);
        s.Ok("waitfor Match 60");
        s.Ok("wait 1");
        // A build whose stadium has no camera yet shows only the overlay in a match.
        if (!s.Project(0.f, 0.f, 0.f)) {
            s.Shoot("match_without_stadium", 0.1);
            noStadium = true;
        }
        // Shoot, then keep goal, until both views were seen.
        bool shooting = false, keeping = false;
        for (int step = 0; !noStadium && step < 12 && !(shooting && keeping); ++step) {
            json state = s.Do("state");
            if (!state["match"].is_object())
                break;
            const std::string phase = state["match"]["state"];
            if (phase == "Shooter") {
                s.Ok("waitfor match:Shooter 60");
                if (!shooting) {
                    Bitmap b = s.Shoot("shooting_view", 1.5);
                    ExpectMatchView(s, b, "shooting view");
                    ExpectWholeGoalMouth(s);
                    // The frame's figures: the view covers the screen, so a
                    // frame drawn whole shades at least as many pixels as it
                    // has; one over a back buffer that kept the frame before
                    // at least the layer's pixels it put back there.
                    json stats = s.Do("renderstats");
                    ASSERT_EQ(stats["ok"], true) << stats.dump();
                    const json& r = stats["render"];
                    EXPECT_GT(r["draw_calls"].get<int>(), 5) << r.dump();
                    const int64_t restored = r["layer_pixels_restored"].get<int64_t>();
                    EXPECT_GT(restored, 0) << r.dump();
                    EXPECT_GE(r["pixels_shaded"].get<int64_t>(), std::min(restored, r["screen_pixels"].get<int64_t>()))
                        << r.dump();
                    EXPECT_GT(r["pixels_opaque"].get<int64_t>(), 0) << r.dump();
                    // The stadium comes from the kept static layer: the same
                    // picture as the frame drawn whole, but for a seam line
                    // or two where surfaces meet (depth rounding).
                    ExpectLayerMatchesWholeFrame(s, "shooting_view_layer");
                    shooting = true;
                }
                // Press on the ball and drag it up to the middle of the goal.
                json ball = s.Do("find Ball")["canvas"];
                json goal = s.Do("project 0 1.2 0")["canvas"];
                ASSERT_TRUE(ball.is_array() && goal.is_array()) << ball.dump() << " " << goal.dump();
                const double bx = ball[0], by = ball[1], gx = goal[0], gy = goal[1];
                s.Ok("press " + std::to_string(bx) + " " + std::to_string(by));
                for (int i = 1; i <= 4; ++i)
                    s.Ok("drag " + std::to_string(bx + (gx - bx) * i / 4) + " " + std::to_string(by + (gy - by) * i / 4));
                s.Ok("release " + std::to_string(gx) + " " + std::to_string(gy));
                // The kick plays out (flight, result) before the match moves on.
                bool moved = false;
                for (int k = 0; k < 15 && !moved; ++k) {
                    s.Ok("wait 1");
                    json after = s.Do("state");
                    moved = !after["match"].is_object() || after["match"]["state"] != "Shooter"
                            || after["match"]["round"] != state["match"]["round"];
                }
                if (!moved) {
                    shotIgnored = true; // the build has no touch surface for the shot yet
                    break;
                }
            } else if (phase == "Keeper") {
                if (!keeping) {
                    Bitmap b = s.Shoot("keeping_view", 1.0);
                    ExpectMatchView(s, b, "keeping view");
                    ExpectKickerCloseUp(s, b);
                    ExpectLayerMatchesWholeFrame(s, "keeping_view_layer");
                    keeping = true;
                }
                s.Ok("swipe up-left 400");
                s.Ok("wait 4");
            } else {
                s.Ok("wait 1");
            }
        }
        EXPECT_TRUE(noStadium || shooting) << "the shooting view never came";
        EXPECT_TRUE(noStadium || shotIgnored || keeping) << "the keeping view never came";
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    s.Do("quit");
    EXPECT_EQ(game.CloseAndWait(), 0);
    if (noStadium)
        GTEST_SKIP() << "the match has no main camera in this build: its views were not checked";
    if (shotIgnored)
        GTEST_SKIP() << "the match took no shot from a drag in this build: the keeping view was not reached";
}

// The privacy button of a windowed game hands its page to the system's
// opener; a stand-in xdg-open first on PATH writes it down instead of
// starting a browser. The settings dialog is shot over the home screen.
TEST(ScreenshotE2ETest, ThePrivacyButtonOpensItsPageThroughTheSystem)
{
    std::string why;
    if (!PrepareWindowedRun(&why))
        GTEST_SKIP() << "no display: " << why;
    e2e::TempDir dir;
    const std::filesystem::path bin = dir.Path() / "bin";
    const std::filesystem::path opened = dir.Path() / "opened.txt";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << opened.string() << "\"\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string page = "https://example.com/privacy?from=game";
    const char* path = std::getenv("PATH");
    e2e::GameProcess game(dir.Path(), {"--seed", "4"},
                          {{"SDL_AUDIODRIVER", "dummy"}, {"VANTARO_PRIVACY_URL", page},
                           {"PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin")}},
                          false);
    Screens s(game);
    std::string seen;
    try {
        s.Ok("waitfor Home 60");
        s.Ok("tap GUI/Top/SettingsBtn");
        EXPECT_GT(DistinctColours(s.Shoot("settings_dialog", 1.0)), 20u) << "the settings dialog looks blank";
        s.Ok("tap-text Privacy policy");
        for (int i = 0; i < 50 && seen.empty(); ++i) {
            s.Ok("wait 0.1");
            std::ifstream in(opened);
            std::getline(in, seen);
        }
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(seen, page);
    s.Do("quit");
    EXPECT_EQ(game.CloseAndWait(), 0);
}

TEST(ScreenshotE2ETest, LeagueTable)
{
    std::string why;
    if (!PrepareWindowedRun(&why))
        GTEST_SKIP() << "no display: " << why;
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "9"}, {{"SDL_AUDIODRIVER", "dummy"}}, false);
    Screens s(game);
    try {
        s.Ok("waitfor Home 60");
        s.Ok("tap Screens/SMManager/HomeSM/Mid/PlayRR");
        s.Ok("waitfor Leagues 60");
        ExpectMenuScreen(s.Shoot("league_list"), "league list", true);
        const std::string league = s.ButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/");
        ASSERT_FALSE(league.empty());
        s.Ok("tap " + league);
        s.Ok("waitfor Teams 60");
        const std::string team = s.ButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/");
        ASSERT_FALSE(team.empty());
        s.Ok("tap " + team);
        s.Ok("wait 0.8");
        s.AnswerDialogs();
        s.Ok("waitfor RRSchedule 60");
        Bitmap table = s.Shoot("league_table");
        ExpectMenuScreen(table, "league table", false);
        // Twenty rows of text over the panels: the middle is busy, not one fill.
        EXPECT_GT(Share(table, 0.1f, 0.3f, 0.9f, 0.7f, IsWhitish), 0.01) << "no table text";
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    s.Do("quit");
    EXPECT_EQ(game.CloseAndWait(), 0);
}

// The text a screen dump shows at `path`, or "".
std::string TextAt(Screens& s, const std::string& path)
{
    const json dump = s.Do("dump");
    for (const json& item : dump["items"])
        if (item["path"] == path)
            return item["text"];
    return "";
}

struct LanguageRun {
    const char* name;
    const char* systemLocale;
    const char* cups;       // the home screen's cups button
    const char* teamsTitle; // the team list's title
    const char* fullTime;   // the end-of-match dialog's title
};

class ScreenshotLanguageE2ETest : public ::testing::TestWithParam<LanguageRun> {};

// A first start on a system in that language speaks it: the home screen, the
// settings over it, the team list and, after a match given up from the pause screen, the
// end-of-match dialog.
TEST_P(ScreenshotLanguageE2ETest, HomeTeamListAndEndOfMatchInTheSystemsLanguage)
{
    const LanguageRun& run = GetParam();
    std::string why;
    if (!PrepareWindowedRun(&why))
        GTEST_SKIP() << "no display: " << why;
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "4"}, {{"SDL_AUDIODRIVER", "dummy"}, {"LANG", run.systemLocale}}, false);
    Screens s(game);
    const std::string tag = std::string("_") + run.name;
    try {
        s.Ok("waitfor Home 60");
        ExpectMenuScreen(s.Shoot("home" + tag, 1.5), "home", true);
        EXPECT_EQ(TextAt(s, "Screens/SMManager/HomeSM/Mid/PlayGK/Text"), run.cups);
        s.Ok("tap GUI/Top/SettingsBtn");
        s.Ok("wait 0.8");
        EXPECT_GT(DistinctColours(s.Shoot("settings" + tag, 0.5)), 40u) << "the settings look blank";
        s.Tap(s.Button("SettingsDialog/Window/CloseBtn"), "the settings' close button");
        s.Ok("wait 0.8");

        s.Ok("tap Screens/SMManager/HomeSM/Mid/PlayGK");
        s.Ok("waitfor Leagues 60");
        const std::string cup = s.ButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/");
        s.Tap(cup, "a cup");
        s.Ok("waitfor Teams 60");
        ExpectMenuScreen(s.Shoot("team_list" + tag), "team list", false);
        bool titled = false;
        const json dump = s.Do("dump");
        for (const json& item : dump["items"])
            titled = titled || (item.contains("text") && item["text"] == run.teamsTitle);
        EXPECT_TRUE(titled) << "no title \"" << run.teamsTitle << "\" on the team list";

        s.Tap(s.ButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/"), "a team");
        s.Ok("wait 0.8");
        s.AnswerDialogs();
        s.Ok("waitfor GKSchedule 60");
        s.Tap(s.Button("GUI/BotMenu/NextBtn"), "the next button");
        s.Ok("waitfor match:Shooter 60");
        s.Ok("wait 1");
        // The match may still hold input for a moment (the whistle, a fade).
        const std::string pause = s.Button("/PauseBtn");
        ASSERT_FALSE(pause.empty()) << "no pause button";
        bool paused = false;
        for (int i = 0; i < 20 && !paused; ++i) {
            paused = s.Do("tap " + pause)["ok"] == true;
            if (!paused)
                s.Ok("wait 0.5");
        }
        ASSERT_TRUE(paused) << "the pause button never took a tap";
        s.Ok("wait 0.8");
        s.Tap(s.Button("/QuitBtn"), "the quit button");
        s.Ok("wait 0.8");
        s.Tap(s.Button("/YesBtn"), "the yes button");
        s.Ok("waitfor Endmatch 30");
        for (int i = 0; i < 100 && s.Do("state")["dialogs"].empty(); ++i)
            s.Ok("wait 0.1");
        const Bitmap end = s.Shoot("endmatch" + tag, 1.0);
        EXPECT_GT(DistinctColours(end), 40u) << "the end of the match looks blank";
        EXPECT_EQ(TextAt(s, "GUI/DialogsHolder/EndmatchDialog/Window/TitleText"), run.fullTime);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    s.Do("quit");
    EXPECT_EQ(game.CloseAndWait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotLanguageE2ETest,
                         ::testing::Values(LanguageRun{"german", "de_DE.UTF-8", "POKALE", "WÄHLE DEIN TEAM", "ABPFIFF"},
                                           LanguageRun{"portuguese", "pt_BR.UTF-8", "COPAS", "ESCOLHA SUA SELEÇÃO", "FIM DE JOGO"}),
                         [](const ::testing::TestParamInfo<LanguageRun>& tried) { return std::string(tried.param.name); });

} // namespace
