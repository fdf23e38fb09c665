/*
 * Checks the text that sums up a simulated cup or league. Each test fills a DemoSummary by hand,
 * calls ToText and compares the first line or searches for exact lines, indentation and line
 * breaks included, so a change in wording or spacing fails here. No game is started, as the fields
 * alone decide the text.
 */
#include "shell/automation/DemoSummary.h"

#include <gtest/gtest.h>

namespace {

using App::DemoSummary;

// Only the place and the matches vary between league cases. A summary is a cup unless IsLeague is
// set.
DemoSummary League(int position, std::vector<DemoSummary::MatchLine> matches)
{
    DemoSummary s;
    s.IsLeague = true;
    s.Name = "Premier League";
    s.TeamName = "England";
    s.TeamCount = 20;
    s.Position = position;
    s.Coins = 50;
    s.Matches = std::move(matches);
    return s;
}

TEST(DemoSummary, ACupListsTheUsersMatchesAndHowFarTheTeamWent)
{
    using Exit = DemoSummary::CupExit;
    const struct {
        Exit exit;
        const char* outcome;
    } cases[] = {
        {Exit::Champion, "Germany won the cup!"},
        {Exit::Final, "Germany lost the final."},
        {Exit::SemiFinals, "Germany went out in the semi-finals."},
        {Exit::QuarterFinals, "Germany went out in the quarter-finals."},
        {Exit::RoundOf16, "Germany went out in the round of 16."},
        {Exit::Groups, "Germany went out in the group stage."},
    };
    for (const auto& c : cases) {
        DemoSummary s;
        s.Name = "World Cup";
        s.TeamName = "Germany";
        s.TeamCount = 32;
        s.Exit = c.exit;
        // The zero matters: the coins line must appear even when nothing was earned.
        s.Coins = c.exit == Exit::Champion ? 100 : 0;
        s.Matches = {{"Germany", "Chile", 3, 1, true}, {"Peru", "Germany", 2, 2, false}};
        const std::string text = s.ToText();
        SCOPED_TRACE(text);
        EXPECT_EQ(text.substr(0, text.find('\n')),
                  "World Cup (cup, 32 teams), playing as Germany, every match simulated:");
        // One search for both lines pins their order and that nothing stands between them.
        EXPECT_NE(text.find("\n  Germany 3-1 Chile\n  Peru 2-2 Germany\n"), std::string::npos);
        EXPECT_NE(text.find(std::string("\n  ") + c.outcome + "\n"), std::string::npos);
        EXPECT_NE(text.find("Coins earned: " + std::to_string(s.Coins) + "\n"), std::string::npos);
    }
}

TEST(DemoSummary, ALeagueCountsResultsFromTheUsersSideAndNamesThePlace)
{
    // England at home wins 2-0, away loses 3-1 (the home side's goals first), draws 1-1.
    const std::vector<DemoSummary::MatchLine> matches = {
        {"England", "Spain", 2, 0, true}, {"Italy", "England", 3, 1, false}, {"England", "Chile", 1, 1, true}};
    const std::string text = League(2, matches).ToText();
    EXPECT_NE(text.find("  3 matches: 1 won, 1 drawn, 1 lost.\n"), std::string::npos) << text;
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, and place 0 means the team has
    // none.
    const struct {
        int position;
        const char* place;
    } places[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"}, {20, "20th"}, {0, "unplaced"}};
    for (const auto& p : places)
        EXPECT_NE(League(p.position, {}).ToText().find(std::string("England finished ") + p.place + ".\n"),
                  std::string::npos)
            << p.position;
}

TEST(DemoSummary, MissingNamesStillReadAsASentence)
{
    DemoSummary s;
    // With nothing filled in, general words replace both names and the team count is left out of
    // the brackets.
    const std::string text = s.ToText();
    EXPECT_EQ(text.substr(0, text.find('\n')), "A tournament (cup), playing as Your team, every match simulated:");
}

} // namespace
