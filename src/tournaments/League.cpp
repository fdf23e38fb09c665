// Unlock rule, saved-progress keys and the base members of a stored league.
#include "tournaments/League.h"

#include "tournaments/JsonFields.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace App::Single {

float League::ProgressFraction(int done, int total)
{
    if (total <= 0 || done <= 0)
        return 0.0f;
    // Exact integer rounding, so a true half (1/8 = 0.125) goes to the even 0.12.
    const long long scaled = static_cast<long long>(done) * 100;
    long long hundredths = scaled / total;
    const long long twiceRemainder = 2 * (scaled % total);
    if (twiceRemainder > total || (twiceRemainder == total && hundredths % 2 == 1))
        ++hundredths;
    return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

bool League::ListHasId(const std::string& idList, const std::string& id)
{
    if (id.empty())
        return false;
    std::string_view rest(idList);
    while (true) {
        const size_t slash = rest.find('/');
        if (rest.substr(0, slash) == id)
            return true;
        if (slash == std::string_view::npos)
            return false;
        rest.remove_prefix(slash + 1);
    }
}

void WriteLeagueMembers(nlohmann::json& j, const League& league)
{
    j["Id"] = league.Id;
    j["Name"] = league.Name;
    j["Host"] = league.Host;
    j["RequiredLeagueId"] = league.RequiredLeagueId;
    j["IsCustom"] = league.IsCustom;
    j["IsPlayed"] = league.IsPlayed;
}

void ReadLeagueMembers(const nlohmann::json& j, League& league)
{
    using JsonFields::Read;
    Read(j, "Id", league.Id);
    Read(j, "Name", league.Name);
    Read(j, "Host", league.Host);
    Read(j, "RequiredLeagueId", league.RequiredLeagueId);
    Read(j, "IsCustom", league.IsCustom);
    Read(j, "IsPlayed", league.IsPlayed);
}

} // namespace App::Single
