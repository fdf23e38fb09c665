// The tournament fields of the settings and user tables.
#include "tournaments/TournamentPrefs.h"

#include "persistence/LocalData.h"
#include "persistence/UserData.h"

namespace App::Single {
namespace {

// Gives tournament code typed access to stored fields without exposing the tables behind them. The
// last tournament, the custom ids and the debug switches live in LocalData; coins, achievements
// and counters live in UserData. Every call goes to the field itself and nothing is cached here,
// while CounterField picks the field for both counter accessors so that they cannot disagree.
Legacy::DataField& CounterField(TournamentPrefs::Counter counter)
{
    switch (counter) {
    case TournamentPrefs::Counter::Shoot: return UserData::Single_ShootCount();
    case TournamentPrefs::Counter::Goal: return UserData::Single_GoalCount();
    case TournamentPrefs::Counter::Miss: return UserData::Single_MissCount();
    case TournamentPrefs::Counter::Save: return UserData::Single_SaveCount();
    case TournamentPrefs::Counter::Match: return UserData::Single_MatchCount();
    }
    // Reached only by a value outside the enumerators, which then counts as Match. With no default
    // label above, compilers can warn when a new enumerator has no case.
    return UserData::Single_MatchCount();
}

} // namespace

std::string TournamentPrefs::LastLeagueId() { return LocalData::LastLeagueId().GetString(); }
void TournamentPrefs::SetLastLeagueId(const std::string& id) { LocalData::LastLeagueId().SetValue(id); }
std::string TournamentPrefs::CustomLeagueIdsSGK() { return LocalData::CustomLeague_Ids_SGK().GetString(); }

std::string TournamentPrefs::AchievedLeagueIds() { return UserData::Single_AchievedLeagueIds().GetString(); }
void TournamentPrefs::SetAchievedLeagueIds(const std::string& ids) { UserData::Single_AchievedLeagueIds().SetValue(ids); }
int32_t TournamentPrefs::Coin() { return UserData::Single_Coin().GetInt(); }
// Writes the coin field alone; MaxCoin is separate, so a caller that wants the maximum to follow
// must set it too.
void TournamentPrefs::SetCoin(int32_t coin) { UserData::Single_Coin().SetValue(coin); }
int32_t TournamentPrefs::MaxCoin() { return UserData::Single_MaxCoin().GetInt(); }
void TournamentPrefs::SetMaxCoin(int32_t coin) { UserData::Single_MaxCoin().SetValue(coin); }

int32_t TournamentPrefs::GetCounter(Counter counter) { return CounterField(counter).GetInt(); }
// Replaces the stored value. To count one more event a caller reads with GetCounter, adds one and
// writes the sum back.
void TournamentPrefs::SetCounter(Counter counter, int32_t value) { CounterField(counter).SetValue(value); }

bool TournamentPrefs::IsAllLeaguesUnlocked() { return LocalData::Debug::IsAllLeaguesUnlocked().GetBool(); }
bool TournamentPrefs::IsLeagueSimulated() { return LocalData::Debug_IsLeagueSimulated().GetBool(); }
bool TournamentPrefs::IsUserAlwaysWin() { return LocalData::Debug_IsUserAlwaysWin().GetBool(); }
bool TournamentPrefs::IsUserAlwaysDraw() { return LocalData::Debug_IsUserAlwaysDraw().GetBool(); }
bool TournamentPrefs::IsUserAlwaysLose() { return LocalData::Debug_IsUserAlwaysLose().GetBool(); }
bool TournamentPrefs::IsUsingOtherResult() { return LocalData::Debug_IsUsingOtherResult().GetBool(); }
std::string TournamentPrefs::UsingOtherResultDetail() { return LocalData::Debug_IsUsingOtherResultDetail().GetString(); }

} // namespace App::Single
