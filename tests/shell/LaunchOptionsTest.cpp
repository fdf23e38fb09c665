/*
 * Passes argument lists straight to ParseLaunchOptions and checks the options and the error text
 * that come back. An empty error means the line was accepted, so a test of a good line asserts
 * that before it trusts the options. Nothing is launched, and no state passes from one test to the
 * next.
 */
#include "shell/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

using App::ParseLaunchOptions;

TEST(LaunchOptions, ReadsTheAutomationFace)
{
    auto r = ParseLaunchOptions({"--headless", "--automation", "--data-dir", "/tmp/x", "--seed", "7", "--fps", "30"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.automation);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.fps, 30);
}

TEST(LaunchOptions, SimTakesTheRestOfTheLine)
{
    auto r = ParseLaunchOptions({"sim", "goals", "3", "5", "--count", "10"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.sim);
    // Once "sim" is read, the words after it are kept as they stand, so "--count" lands in simArgs
    // instead of being refused as an unknown option.
    EXPECT_EQ(r.options.simArgs, (std::vector<std::string>{"goals", "3", "5", "--count", "10"}));
}

TEST(LaunchOptions, RefusesWhatItDoesNotUnderstand)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--autoplay"}, {"--autoplay", "x"}, {"--window", "540"},
        {"--window", "0x10"}, {"--fps", "0"}, {"--seed", "-1"}, {"--data-dir"},
    };
    // A failure prints args[0] to name its case, so a list added to the table needs at least one
    // word.
    for (const auto& args : bad)
        EXPECT_NE(ParseLaunchOptions(args).error, "") << args[0];
    auto w = ParseLaunchOptions({"--window", "720x1280"});
    EXPECT_EQ(w.options.windowWidth, 720);
    EXPECT_EQ(w.options.windowHeight, 1280);
}

TEST(LaunchOptions, TheDemoIsOneHeadlessTournamentWithASummary)
{
    auto demo = ParseLaunchOptions({"--demo"});
    ASSERT_EQ(demo.error, "");
    EXPECT_TRUE(demo.options.headless);
    EXPECT_TRUE(demo.options.demoSummary);
    EXPECT_EQ(demo.options.autoplayTournaments, 1);
    // A number asked for wins whichever side of --demo it is on.
    EXPECT_EQ(ParseLaunchOptions({"--autoplay", "3", "--demo"}).options.autoplayTournaments, 3);
    EXPECT_EQ(ParseLaunchOptions({"--demo", "--autoplay", "2"}).options.autoplayTournaments, 2);
    // Plain autoplay keeps its JSON lines.
    EXPECT_FALSE(ParseLaunchOptions({"--headless", "--autoplay", "1"}).options.demoSummary);
}

} // namespace
