/*
 * Checks the team and match records in three ways: the values they derive from raw results, the
 * colours a match gives its two sides, and the JSON text they are stored as. The tests fill the
 * fields of in-memory objects directly and then read the derived values, without loading
 * tournament files. Matches hold shared pointers to their teams, so a colour set through a match
 * is read back from the team itself. For storage, a record is written to text, parsed by an
 * independent JSON reader, and read into a fresh object for comparison.
 */
#include "common/ColorPool.h"
#include "tournaments/KitColors.h"
#include "tournaments/Match.h"
#include "tournaments/RecordFormat.h"
#include "tournaments/Team.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using App::Match;
using App::RecordFormat;
using App::Team;
using App::TeamPtr;

// The Id is the first three characters of the name, so a three-letter name is its own Id. Region
// and level are fixed because the tests using this helper do not depend on them. An empty colour
// name counts as unlisted and resolves to white.
TeamPtr MakeTeam(const std::string& name, const std::string& color = "", bool isUser = false)
{
    return std::make_shared<Team>(name, name.substr(0, 3), "EU", 3, color, isUser);
}

// The order is previous place, current place, name, won, drawn, lost, goals for, goals against,
// goal difference, points, user flag. Two wins and a draw give 2 * 3 + 1 = 7 points, and 5 - 3
// goals give 2.
TEST(Team, CopyWritesTheElevenFieldsOfATableRow)
{
    Team ghana("Ghana", "GHA", "AF", 4, "White", false);
    ghana.PrePos = 5;
    ghana.CurPos = 3;
    ghana.WinCount = 2;
    ghana.DrawCount = 1;
    ghana.F = 5;
    ghana.A = 3;
    EXPECT_EQ(ghana.Copy(), "5+3+Ghana+2+1+0+5+3+2+7+False");
    ghana.IsUser = true;
    ghana.A = 9;
    // With 9 goals against, the difference is 5 - 9 = -4. The plus sign is only the separator, so
    // a negative value shows up as "+-4".
    EXPECT_EQ(ghana.Copy(), "5+3+Ghana+2+1+0+5+9+-4+7+True");
}

TEST(Team, PosStatusComparesThePreviousAndCurrentPlace)
{
    struct Case { int pre, cur; Team::PosEnum expected; };
    // A smaller number is a better place, so 6 to 4 is Up. A previous place of 0 means there is
    // none yet: 0 to 7 must read as Same, although plain comparison would call it Down.
    for (Case c : {Case{0, 7, Team::PosEnum::Same}, Case{4, 6, Team::PosEnum::Down},
                   Case{6, 4, Team::PosEnum::Up}, Case{3, 3, Team::PosEnum::Same}}) {
        Team t;
        t.PrePos = c.pre;
        t.CurPos = c.cur;
        EXPECT_EQ(t.PosStatus(), c.expected) << c.pre << "->" << c.cur;
    }
}

TEST(Team, ResetClearsResultsButKeepsGoalsAndPlayoffMark)
{
    Team t;
    t.WinCount = 2;
    t.DrawCount = 1;
    t.LoseCount = 1;
    t.F = 7;
    t.A = 2;
    t.IsQualified = true;
    t.IsPlayoff = true;
    // Only the won, drawn and lost counts and the qualified mark are cleared. The goals stay, so
    // the difference is still 7 - 2 = 5 while the points drop to 0; code that needs fresh goals
    // has to clear F and A itself.
    t.Reset();
    EXPECT_EQ(t.PointCount(), 0);
    EXPECT_EQ(t.GDCount(), 5);
    EXPECT_FALSE(t.IsQualified);
    EXPECT_TRUE(t.IsPlayoff);
}

TEST(Team, StoredFormUsesTheShortMemberNames)
{
    Team t("Chile", "CHI", "SA", 5, "Red", true);
    t.WinCount = 1;
    t.Group = "B";
    t.IsQualified = true;
    t.Letter = "Q";
    t.PrePos = 2;
    t.CurPos = 1;
    // Without a change kit, the form of the builds before change kits.
    EXPECT_FALSE(nlohmann::json::parse(RecordFormat::ToText(t)).contains("ChgColor"));
    // The exact count also catches a member added by accident. An empty change kit is left out
    // altogether, not written as an empty string, so setting one below raises the count from 17 to
    // 18.
    EXPECT_EQ(nlohmann::json::parse(RecordFormat::ToText(t)).size(), 17u);
    t.ChangeColorStr = "White";
    nlohmann::json j = nlohmann::json::parse(RecordFormat::ToText(t));
    for (const char* member : {"Name", "Id", "Region", "Level", "ColorStr", "ChgColor", "W", "D", "L", "F", "A",
                               "IsUser", "Gro", "IsQ", "IsP", "Let", "PP", "CP"})
        EXPECT_TRUE(j.contains(member)) << member;
    EXPECT_EQ(j.size(), 18u);
    EXPECT_EQ(j["ChgColor"], "White");
    EXPECT_EQ(j["IsQ"], true);
    Team back;
    RecordFormat::FromText(j.dump(), back);
    // Copy covers only the eleven values of a table row. Letter, group and change kit are not
    // among them and need checks of their own.
    EXPECT_EQ(back.Copy(), t.Copy());
    EXPECT_EQ(back.Letter, "Q");
    EXPECT_EQ(back.Group, "B");
    EXPECT_EQ(back.ChangeColorStr, "White");
}

TEST(Team, ReadingKeepsDefaultsForAbsentMembersAndRefusesWrongKinds)
{
    Team t;
    // An unknown member is skipped together with everything nested in it, and null counts as
    // absent, so IsQ does not fail as a wrong kind.
    RecordFormat::FromText(R"({"Name":"Peru","Id":"PER","Level":4,"Extra":[1,{"x":null}],"IsQ":null})", t);
    EXPECT_EQ(t.Name, "Peru");
    EXPECT_EQ(t.Level, 4);
    EXPECT_EQ(t.WinCount, 0);
    EXPECT_FALSE(t.IsUser);
    EXPECT_EQ(t.ChangeColorStr, ""); // saved before teams had change kits

    // Beside wrong kinds, these are numbers outside the range of int (4294967296 is 2^32, which
    // would wrap to 0 in 32 bits), an unknown escape, a missing closing brace, text after the
    // object and half of a surrogate pair. Raw strings pass the backslashes on to the reader
    // untouched.
    for (const char* bad : {R"({"Level":"four"})", R"({"Name":5})", R"({"IsUser":"yes"})", R"([1,2])",
                            R"({"W":1e30})", R"({"F":4294967296})", R"({"Name":"a\q"})", R"({"Name":"x")",
                            R"({"Name":"x"} extra)", R"({"Name":"\ud800"})"}) {
        Team team;
        EXPECT_THROW(RecordFormat::FromText(bad, team), App::FormatError) << bad;
    }
}

TEST(Match, WinnerAndUserQueries)
{
    auto a = MakeTeam("Aaa");
    auto b = MakeTeam("Bbb", "", true);
    Match m(4, a, b, false);
    m.GoalA = 2;
    m.GoalB = 2;
    EXPECT_EQ(m.GetWinner(), nullptr);
    m.GoalA = 0;
    m.GoalB = 3;
    // The comparison is between pointers: the winner is the very team object given to the match,
    // not a copy. It follows from the goals alone, as the match is still not done in the text
    // checked below.
    EXPECT_EQ(m.GetWinner(), b);
    EXPECT_TRUE(m.HasUser());
    EXPECT_EQ(m.GetUserTeam(), b);
    EXPECT_EQ(m.GetOppoTeam(), a);
    EXPECT_EQ(m.ToString(), "[Match] [ToString] A=Aaa 0 B=Bbb 3 IsDone=False");

    Match noUser(5, a, MakeTeam("Ccc"), true);
    EXPECT_FALSE(noUser.HasUser());
    EXPECT_EQ(noUser.GetUserTeam(), nullptr);
    EXPECT_EQ(noUser.GetOppoTeam(), nullptr);
}

TEST(Match, StoredFormCarriesFullTeamsAndNotTheQuitFlag)
{
    Match m(12, MakeTeam("Aaa"), MakeTeam("Bbb"), true);
    m.GoalA = 1;
    m.IsDone = true;
    m.IsQuit = true;
    nlohmann::json j = nlohmann::json::parse(RecordFormat::ToText(m));
    // Seven members exactly, so the quit flag is not stored under some other name. It was set
    // above and still reads back as false.
    EXPECT_EQ(j.size(), 7u);
    EXPECT_EQ(j["TA"]["Name"], "Aaa");
    EXPECT_EQ(j["GA"], 1);
    EXPECT_EQ(j["CD"], true);
    Match back;
    RecordFormat::FromText(j.dump(), back);
    EXPECT_EQ(back.Id, 12);
    EXPECT_TRUE(back.IsDone);
    EXPECT_FALSE(back.IsQuit);
    EXPECT_EQ(back.TeamB->Name, "Bbb");
    EXPECT_NE(back.TeamA, m.TeamA); // separate copies until relinked

    Match half;
    // A lone team may lack members and keep its defaults, but a match with no second team is
    // refused.
    EXPECT_THROW(RecordFormat::FromText(R"({"Id":1,"TA":{"Id":"X"}})", half), App::FormatError);
}

// The user keeps their kit; the opponent changes when the two are equal or
// look alike to a red-green colour-blind player.
TEST(Match, KitColoursAvoidAClash)
{
    const auto& pool = App::ColorPool::Ins();
    const glm::vec4 white{1, 1, 1, 1};
    struct Case {
        const char* user;
        const char* oppo;
        const char* oppoChange; // "" as in files from before change kits
        glm::vec4 userColor;
        glm::vec4 oppoColor;
    };
    // The user's colour follows from their own kit in every row. An opponent who clashes takes the
    // change kit if that one stays apart; Red v Red with Green as change kit goes on to Blue,
    // since green clashes with red as well. Without a change kit the opponent wears white, or
    // RedBold against a user in white.
    const Case cases[] = {
        {"Blue", "Red", "", pool.TeamColor_Blue, pool.TeamColor_Red},
        {"Black", "Gray", "", pool.TeamColor_Gray, white},        // the same colour under two names
        {"Black", "Black", "", pool.TeamColor_Gray, white},
        {"White", "", "", white, pool.TeamColor_RedBold},         // unlisted names are white
        {"red", "Red", "", white, pool.TeamColor_Red},            // names are case-sensitive
        {"Orange", "GreenBold", "", pool.TeamColor_Orange, pool.TeamColor_GreenBold},
        // Apart only by a hue of red against green, or by a small step of lightness.
        {"Red", "Green", "", pool.TeamColor_Red, white},
        {"GreenBold", "RedBold", "", pool.TeamColor_GreenBold, white},
        {"Orange", "Red", "", pool.TeamColor_Orange, white},
        {"Blue", "BlueBold", "", pool.TeamColor_Blue, white},
        {"Red", "RedBold", "", pool.TeamColor_Red, pool.TeamColor_RedBold}, // dark enough to tell
        // The team's own change kit when it has one.
        {"Red", "Green", "BlueBold", pool.TeamColor_Red, pool.TeamColor_BlueBold},
        {"White", "White", "Black", white, pool.TeamColor_Gray},
        {"Red", "Red", "Green", pool.TeamColor_Red, pool.TeamColor_Blue}, // a change kit that clashes too
        {"White", "White", "White", white, pool.TeamColor_Gray},
    };
    for (const Case& c : cases) {
        // The user keeps the kit because of the user flag and not because of the side, so each row
        // is played with the user as second and as first team.
        for (const bool userAtHome : {false, true}) {
            auto user = MakeTeam("Usr", c.user, true);
            auto oppo = MakeTeam("Opp", c.oppo);
            oppo->ChangeColorStr = c.oppoChange;
            Match m(1, userAtHome ? user : oppo, userAtHome ? oppo : user, true);
            m.SetTeamColor();
            const std::string what = std::string(c.user) + " v " + c.oppo + "/" + c.oppoChange;
            EXPECT_EQ(user->MyColor, c.userColor) << what;
            EXPECT_EQ(oppo->MyColor, c.oppoColor) << what;
            // Guards the table itself: expected colours that were too close together would pass
            // the two equality checks above but fail here.
            EXPECT_GE(App::KitColors::SeenDistance(user->MyColor, oppo->MyColor), App::KitColors::CLASH_DELTA_E) << what;
        }
    }
}

} // namespace

namespace {

TEST(RecordFormat, TextRoundTripsAndIsStandardJson)
{
    App::Team t("Côte \"d'Ivoire\"\\\t\x01 𝄞", "CIV", "AF", -3, "Orange", false);
    t.Letter = "/";
    t.F = 2147483647;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    t.A = -2147483647 - 1;
    const std::string text = App::RecordFormat::ToText(t);
    nlohmann::json j = nlohmann::json::parse(text); // any JSON reader understands it
    EXPECT_EQ(j["Name"], t.Name);
    EXPECT_EQ(j["A"], t.A);
    App::Team back;
    App::RecordFormat::FromText(text, back);
    EXPECT_EQ(back.Name, t.Name);
    EXPECT_EQ(back.F, t.F);
    EXPECT_EQ(back.A, t.A);
    EXPECT_EQ(back.Level, -3);
    EXPECT_EQ(App::RecordFormat::ToText(back), text);

    // What another writer produces reads the same: escapes, spacing, order.
    App::Team other;
    App::RecordFormat::FromText(j.dump(2), other);
    EXPECT_EQ(App::RecordFormat::ToText(other), text);
    App::RecordFormat::FromText(R"( { "Name" : "\u00e9\ud834\udd1e\/" , "Level" : 4.0 } )", other);
    EXPECT_EQ(other.Name, "é𝄞/");
    EXPECT_EQ(other.Level, 4);
}

TEST(RecordFormat, DeeplyNestedOrHugeInputIsRefusedWithoutCrashing)
{
    // A reader that calls itself once per bracket could run out of stack here, so nesting has to
    // end in a FormatError even inside a member that would be skipped.
    std::string deep(100000, '[');
    App::Team t;
    EXPECT_THROW(App::RecordFormat::FromText("{\"x\":" + deep, t), App::FormatError);
    EXPECT_THROW(App::RecordFormat::FromText(std::string("{\"Name\":\"") + std::string(1 << 20, 'a'), t), App::FormatError);
    // A name of 65536 characters is still read in full when its text is complete, so the refusals
    // above must not come from a limit below that.
    App::RecordFormat::FromText("{\"Name\":\"" + std::string(1 << 16, 'a') + "\"}", t);
    EXPECT_EQ(t.Name.size(), 1u << 16);
}

} // namespace
