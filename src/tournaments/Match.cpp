// Match record: winner and user queries, kit colours and the JSON form.
#include "tournaments/Match.h"

#include "common/ColorPool.h"
#include "tournaments/KitColors.h"

namespace App {
namespace {

const glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

Match::Match(int id, TeamPtr teamA, TeamPtr teamB, bool canDraw)
    : Id(id)
    , TeamA(std::move(teamA))
    , TeamB(std::move(teamB))
    , CanDraw(canDraw)
{
}

TeamPtr Match::GetWinner() const
{
    if (GoalA > GoalB)
        return TeamA;
    if (GoalB > GoalA)
        return TeamB;
    // Null stands for equal goals only, so a match still at 0-0 and a finished draw look the same
    // here; IsDone tells them apart.
    return nullptr;
}

bool Match::HasUser() const
{
    return (TeamA && TeamA->IsUser) || (TeamB && TeamB->IsUser);
}

TeamPtr Match::GetUserTeam() const
{
    if (!HasUser())
        return nullptr;
    return TeamA->IsUser ? TeamA : TeamB;
}

TeamPtr Match::GetOppoTeam() const
{
    if (!HasUser())
        return nullptr;
    // If both teams are marked as the user's, TeamA counts as the user's here and in GetUserTeam,
    // so the two getters never return the same side.
    return (TeamA && TeamA->IsUser) ? TeamB : TeamA;
}

glm::vec4 Match::ParseTeamColor(const std::string& colorStr)
{
    const ColorPool& pool = ColorPool::Ins();
    if (colorStr == "Blue")
        return pool.TeamColor_Blue;
    if (colorStr == "BlueLight")
        return pool.TeamColor_BlueLight;
    if (colorStr == "BlueBold")
        return pool.TeamColor_BlueBold;
    if (colorStr == "Red")
        return pool.TeamColor_Red;
    if (colorStr == "RedBold")
        return pool.TeamColor_RedBold;
    if (colorStr == "Green")
        return pool.TeamColor_Green;
    if (colorStr == "GreenBold")
        return pool.TeamColor_GreenBold;
    // Both names give one colour, so a "Black" kit against a "Gray" one counts as equal colours.
    if (colorStr == "Gray" || colorStr == "Black")
        return pool.TeamColor_Gray;
    if (colorStr == "Orange")
        return pool.TeamColor_Orange;
    // Names are matched whole and case-sensitively; "White", an empty text and any name not listed
    // above end up here.
    return White;
}

void Match::SetTeamColor()
{
    TeamPtr user = GetUserTeam();
    TeamPtr oppo = GetOppoTeam();
    if (!user || !oppo)
        return;
    const glm::vec4 u = ParseTeamColor(user->ColorStr);
    // The colours are written into the shared Team objects and stay there until they are set
    // again. The user always keeps its first kit; only the opponent gives way.
    user->MyColor = u;
    oppo->MyColor = KitColors::OpponentKit(u, *oppo);
}

std::string Match::ToString() const
{
    std::string s = "[Match] [ToString] A=";
    s += TeamA ? TeamA->Name : std::string();
    s += ' ';
    s += std::to_string(GoalA);
    s += " B=";
    s += TeamB ? TeamB->Name : std::string();
    s += ' ';
    s += std::to_string(GoalB);
    s += " IsDone=";
    s += IsDone ? "True" : "False";
    return s;
}

} // namespace App
