// Team record: derived table values, the team record string and its JSON form.
#include "tournaments/Team.h"

#include "tournaments/JsonFields.h"

#include <nlohmann/json.hpp>

namespace App {

Team::Team(std::string name, std::string id, std::string region, int level, std::string colorStr, bool isUser)
    : Name(std::move(name))
    , Id(std::move(id))
    , Region(std::move(region))
    , Level(level)
    , ColorStr(std::move(colorStr))
    , IsUser(isUser)
{
}

Team::PosEnum Team::PosStatus() const noexcept
{
    if (PrePos == 0)
        return PosEnum::Same;
    if (PrePos < CurPos)
        return PosEnum::Down;
    if (CurPos < PrePos)
        return PosEnum::Up;
    return PosEnum::Same;
}

void Team::Reset() noexcept
{
    WinCount = 0;
    DrawCount = 0;
    LoseCount = 0;
    IsQualified = false;
}

std::string Team::Copy() const
{
    std::string s;
    s.reserve(Name.size() + 48);
    auto add = [&s](const std::string& part) {
        if (!s.empty())
            s += '+';
        s += part;
    };
    s = std::to_string(PrePos);
    add(std::to_string(CurPos));
    add(Name);
    add(std::to_string(WinCount));
    add(std::to_string(DrawCount));
    add(std::to_string(LoseCount));
    add(std::to_string(F));
    add(std::to_string(A));
    add(std::to_string(GDCount()));
    add(std::to_string(PointCount()));
    add(IsUser ? "True" : "False");
    return s;
}

void to_json(nlohmann::json& j, const Team& t)
{
    j = nlohmann::json{
        {"Name", t.Name},     {"Id", t.Id},          {"Region", t.Region}, {"Level", t.Level},
        {"ColorStr", t.ColorStr}, {"W", t.WinCount}, {"D", t.DrawCount},   {"L", t.LoseCount},
        {"F", t.F},           {"A", t.A},            {"IsUser", t.IsUser}, {"Gro", t.Group},
        {"IsQ", t.IsQualified}, {"IsP", t.IsPlayoff}, {"Let", t.Letter},   {"PP", t.PrePos},
        {"CP", t.CurPos},
    };
}

void from_json(const nlohmann::json& j, Team& t)
{
    using JsonFields::Read;
    JsonFields::RequireObject(j, "team");
    Read(j, "Name", t.Name);
    Read(j, "Id", t.Id);
    Read(j, "Region", t.Region);
    Read(j, "Level", t.Level);
    Read(j, "ColorStr", t.ColorStr);
    Read(j, "W", t.WinCount);
    Read(j, "D", t.DrawCount);
    Read(j, "L", t.LoseCount);
    Read(j, "F", t.F);
    Read(j, "A", t.A);
    Read(j, "IsUser", t.IsUser);
    Read(j, "Gro", t.Group);
    Read(j, "IsQ", t.IsQualified);
    Read(j, "IsP", t.IsPlayoff);
    Read(j, "Let", t.Letter);
    Read(j, "PP", t.PrePos);
    Read(j, "CP", t.CurPos);
}

void to_json(nlohmann::json& j, const TeamPtr& team)
{
    if (team)
        to_json(j, *team);
    else
        j = nullptr;
}

void from_json(const nlohmann::json& j, TeamPtr& team)
{
    auto t = std::make_shared<Team>();
    from_json(j, *t);
    team = std::move(t);
}

} // namespace App
