// Unlock rule, saved-progress keys and the base members of a stored league.
#include "tournaments/League.h"

#include "base/Debug.h"
#include "persistence/ExtendedPrefs.h"
#include "tournaments/ModeManager.h"
#include "tournaments/TournamentPrefs.h"

#include <string_view>

namespace App::Single {

using Legacy::ExtendedPrefs;

bool League::IsUnlocked() const
{
    if (TournamentPrefs::IsAllLeaguesUnlocked() || RequiredLeagueId.empty() || IsCustom)
        return true;
    // Whole ids: winning "cup11" does not open what requires "cup1".
    return ListHasId(TournamentPrefs::AchievedLeagueIds(), RequiredLeagueId);
}

std::string League::SavedDataKey() const
{
    return ModeManager::GetSavedLeagueDataPrefix() + Id;
}

std::string League::SavedProgressKey() const
{
    return ModeManager::GetSavedLeagueProgressPrefix() + Id;
}

std::string League::BrokenSaveKey() const
{
    return ModeManager::GetUnreadableSavedLeaguePrefix() + Id;
}

float League::GetProgress() const
{
    return ExtendedPrefs::GetFloat(SavedProgressKey(), 0.0f);
}

bool League::HasSavedData() const
{
    return !ExtendedPrefs::GetString(SavedProgressKey(), "").empty();
}

bool League::Load()
{
    const std::string text = ExtendedPrefs::GetString(SavedDataKey(), "");
    std::string error;
    if (text.empty()) {
        error = "no saved data under " + SavedDataKey();
    } else if (AdoptSave(text, error)) {
        Debug::LogSuccess("[Load] Id=" + Id);
        return true;
    }
    SetAside(text, error);
    return false;
}

void League::AdoptSharedMembers(const League& saved)
{
    Id = saved.Id;
    Name = saved.Name;
    RequiredLeagueId = saved.RequiredLeagueId;
    IsCustom = saved.IsCustom;
    IsPlayed = saved.IsPlayed;
}

void League::DeleteSavedKeys() const
{
    // Progress first: a kill between the two leaves data without progress,
    // which reads as no save; the other order left progress pointing at
    // nothing (and a set-aside text overwritten by an empty one on the next start).
    ExtendedPrefs::DeleteKey(SavedProgressKey());
    ExtendedPrefs::DeleteKey(SavedDataKey());
}

void League::SetAside(const std::string& text, const std::string& error)
{
    Debug::LogError("[Load] Id=" + Id + " the saved copy cannot be read (" + error + "); it is kept under " +
                        BrokenSaveKey() + " and the tournament starts afresh",
                    this);
    ExtendedPrefs::SetString(BrokenSaveKey(), text);
    DeleteSavedKeys();
}

bool League::SetAsideUnreadableSave()
{
    if (!HasSavedData())
        return false;
    const std::string text = ExtendedPrefs::GetString(SavedDataKey(), "");
    std::string error;
    if (text.empty())
        error = "no saved data under " + SavedDataKey();
    else if (IsReadableSave(text, error))
        return false;
    SetAside(text, error);
    return true;
}

void League::WriteSave() const
{
    // Progress only with its data: progress over a refused write (a full
    // disk) would stand for a save that is not there.
    if (!ExtendedPrefs::SetString(SavedDataKey(), Serialize())) {
        Debug::LogError("[Save] Id=" + Id + " cannot save the tournament; the last save stays as it was", this);
        return;
    }
    ExtendedPrefs::SetFloat(SavedProgressKey(), ProgressFraction(FinishedRoundCount(), RoundCount()));
}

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

} // namespace App::Single
