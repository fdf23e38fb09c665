// Team record: derived table values, the team record string and its JSON form.
#include "tournaments/Team.h"


namespace App {

// A plain value holder whose derived values come from its public fields at each call, so nothing
// here has to be refreshed after a caller changes a count or a position.
Team::Team(std::string name, std::string id, std::string region, int level, std::string colorStr, bool isUser)
    : Name(std::move(name))
    , Id(std::move(id))
    , Region(std::move(region))
    , Level(level)
    , ColorStr(std::move(colorStr))
    , IsUser(isUser)
{
}

// Positions count from 1 at the top, so a smaller number is better: from 3 to 1 is Up. A PrePos of
// 0 means there is no earlier position to compare with.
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
    // Assigned directly rather than through add, so s is never empty afterwards and even an empty
    // Name keeps its slot between two plus signs.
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

} // namespace App
