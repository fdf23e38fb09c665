// The tournament fields of the settings and user tables.
#include "tournaments/TournamentPrefs.h"

#include "persistence/ExtendedPrefs.h"

namespace App::Single {
namespace {

using Legacy::ExtendedPrefs;

bool GetBool(const char* key, bool fallback)
{
    return ExtendedPrefs::GetInt(key, fallback ? 1 : 0) == 1;
}

const char* CounterKey(TournamentPrefs::Counter counter)
{
    switch (counter) {
    case TournamentPrefs::Counter::Shoot: return "user_single_shoot_count";
    case TournamentPrefs::Counter::Goal: return "user_single_goal_count";
    case TournamentPrefs::Counter::Miss: return "user_single_miss_count";
    case TournamentPrefs::Counter::Save: return "user_single_save_count";
    case TournamentPrefs::Counter::Match: return "user_single_match_count";
    }
    return "user_single_match_count";
}

} // namespace

std::string TournamentPrefs::LastLeagueId() { return ExtendedPrefs::GetString("local_last_league_id", ""); }
void TournamentPrefs::SetLastLeagueId(const std::string& id) { ExtendedPrefs::SetString("local_last_league_id", id); }
std::string TournamentPrefs::CustomLeagueIdsSGK() { return ExtendedPrefs::GetString("local_cl_ids_sgk", ""); }

std::string TournamentPrefs::AchievedLeagueIds() { return ExtendedPrefs::GetString("user_single_achieved_league_ids", ""); }
void TournamentPrefs::SetAchievedLeagueIds(const std::string& ids) { ExtendedPrefs::SetString("user_single_achieved_league_ids", ids); }
int32_t TournamentPrefs::Coin() { return ExtendedPrefs::GetInt("user_single_coin", 0); }
void TournamentPrefs::SetCoin(int32_t coin) { ExtendedPrefs::SetInt("user_single_coin", coin); }
int32_t TournamentPrefs::MaxCoin() { return ExtendedPrefs::GetInt("user_single_coin_max", 0); }
void TournamentPrefs::SetMaxCoin(int32_t coin) { ExtendedPrefs::SetInt("user_single_coin_max", coin); }

int32_t TournamentPrefs::GetCounter(Counter counter) { return ExtendedPrefs::GetInt(CounterKey(counter), 0); }
void TournamentPrefs::SetCounter(Counter counter, int32_t value) { ExtendedPrefs::SetInt(CounterKey(counter), value); }

bool TournamentPrefs::IsAllLeaguesUnlocked() { return GetBool("local_debug_is_all_leagues_unlocked", false); }
bool TournamentPrefs::IsLeagueSimulated() { return GetBool("local_debug_is_league_simulated", false); }
bool TournamentPrefs::IsUserAlwaysWin() { return GetBool("local_debug_is_user_always_win", false); }
bool TournamentPrefs::IsUserAlwaysDraw() { return GetBool("local_debug_is_user_always_draw", false); }
bool TournamentPrefs::IsUserAlwaysLose() { return GetBool("local_debug_is_user_always_lose", false); }
bool TournamentPrefs::IsUsingOtherResult() { return GetBool("local_debug_is_using_other_result", false); }
std::string TournamentPrefs::UsingOtherResultDetail()
{
    return ExtendedPrefs::GetString("local_debug_is_using_other_result_detail", "");
}

} // namespace App::Single
