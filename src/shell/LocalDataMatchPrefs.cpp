// The match's prefs over LocalData.
#include "shell/LocalDataMatchPrefs.h"

#include "persistence/LocalData.h"

namespace App {

// Nothing is cached in this class: every call goes to LocalData again, so a value changed while a
// match runs is seen at the next query.
std::string LocalDataMatchPrefs::RecentGoals() const { return LocalData::RecentGoals().GetString(); }
void LocalDataMatchPrefs::SetRecentGoals(const std::string& value) { LocalData::RecentGoals().SetValue(value); }
float LocalDataMatchPrefs::DraggingTimeToShoot() const { return LocalData::DraggingTimeToShoot().GetFloat(); }
void LocalDataMatchPrefs::SetDraggingTimeToShoot(float seconds) { LocalData::DraggingTimeToShoot().SetValue(seconds); }
bool LocalDataMatchPrefs::IsGuidedToShoot() const { return LocalData::IsGuided_ToShoot().GetBool(); }
void LocalDataMatchPrefs::SetGuidedToShoot(bool value) { LocalData::IsGuided_ToShoot().SetValue(value); }
bool LocalDataMatchPrefs::IsGuidedToCatch() const { return LocalData::IsGuided_ToCatch().GetBool(); }
void LocalDataMatchPrefs::SetGuidedToCatch(bool value) { LocalData::IsGuided_ToCatch().SetValue(value); }
// The match can only read this switch and the three below; they have no setters here.
bool LocalDataMatchPrefs::IsHintEnabled() const { return LocalData::IsHintEnabled().GetBool(); }
bool LocalDataMatchPrefs::IsArkEnable() const { return LocalData::IsArkEnable().GetBool(); }
// SMManager reads the same entry when a match ends and then removes the result dialog at once, so
// both sides follow one switch.
bool LocalDataMatchPrefs::DebugIsMatchSimulated() const { return LocalData::Debug_IsMatchSimulated().GetBool(); }
bool LocalDataMatchPrefs::DebugCanSeeFakeBall() const { return LocalData::Debug_CanSeeFakeBall().GetBool(); }

} // namespace App
