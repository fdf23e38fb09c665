/*
 * Holds the one UserTable behind the profile and hands out its fields, singly through the
 * accessors or as lists of pointers. The first call to any of them builds the table, which then
 * lasts until the process exits, so a change made through one route shows through the others. The
 * five group lists split the table without overlap, 3 + 13 + 1 + 8 + 12 = 37 fields, and joined in
 * that order they give All. A new field therefore needs a member, an accessor, a place in All and
 * a place in one group.
 */
#include "persistence/UserData.h"

#include "engine/platform/EngineVersion.h"
#include "engine/platform/DeviceInfo.h"

#include <limits>

namespace App {

namespace {

// One count per hour of the day, 0 to 23.
constexpr const char* ACTIVE_SLOTS_DEFAULT = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// What the backend's forced data and the game's own additions may set.
constexpr IntRange COINS {0, UserData::MAX_COIN};
// Two values at the cap add up to 1,999,999,998, still under the int32_t limit of 2,147,483,647,
// so two of them can be summed before the result is cut back to the range.
constexpr IntRange COUNT {0, UserData::MAX_COUNT};
// Shuts out negative times and nothing else: the upper end is the largest int32_t, 2,147,483,647,
// about 68 years of seconds.
constexpr IntRange SECONDS {0, std::numeric_limits<int32_t>::max()};

// Members are constructed in declaration order, which is the table's order.
struct UserTable {
    // Must stay ahead of the device fields: their defaults read through this reference while the
    // table is being built, and it would still be unbound if it were declared after them.
    const engine::platform::DeviceFacts& device = engine::platform::DeviceInfo::Current();
    DataField ParseUUID {"objectId", DataValue("")};
    DataField CreatedAt {"createdAt", DataValue("")};
    DataField UpdatedAt {"updatedAt", DataValue("")};
    DataField DeviceUUID {"device_uuid", DataValue("")};
    DataField DeviceModel {"device_model", DataValue(device.model)};
    DataField DeviceOS {"device_os", DataValue(device.operatingSystem)};
    DataField DeviceName {"device_name", DataValue(device.name)};
    // The braces refuse a narrowing conversion, so a wider integer type in the device facts would
    // stop the build here instead of cutting the number short.
    DataField DeviceMemory {"device_memory", DataValue(int32_t{device.memoryMegabytes})};
    DataField DeviceProcessorCount {"device_processor_count", DataValue(int32_t{device.processorCount})};
    DataField DeviceProcessorType {"device_processor_type", DataValue(device.processorType)};
    // RemoteSettings has the same key and comes earlier in SettingsTables::All, so a lookup by key
    // gives that field; this one is reached through AppVersion() or the lists below.
    DataField AppVersion {"app_version", DataValue(VANTARO_VERSION), true};
    DataField AppVersions {"app_versions", DataValue("")};
    DataField EngineVersion {"engine_version", DataValue(engine::EngineVersion()), true};
    DataField PackageName {"package_name", DataValue(VANTARO_APP_ID)};
    DataField LocalIP {"ip", DataValue("")};
    DataField Country {"country", DataValue("")};
    DataField IsLocked {"is_locked", DataValue(false)};
    DataField UUID {"uuid", DataValue("")};
    DataField Email {"email", DataValue("")};
    DataField Username {"user_name", DataValue("")};
    DataField LowerUsername {"lower_user_name", DataValue("")};
    DataField HomeTime {"home_time", DataValue(int32_t{0}), SECONDS};
    DataField CoreTime {"core_time", DataValue(int32_t{0}), SECONDS};
    // One text holds all 24 counts, and the position is the hour: the first number is hour 0, the
    // last hour 23.
    DataField ActiveSlots {"active_slots", DataValue(ACTIVE_SLOTS_DEFAULT)};
    DataField ForcedData {"forced_data", DataValue("")};
    DataField Single_AchievedLeagueIds {"user_single_achieved_league_ids", DataValue("")};
    DataField Single_Coin {"user_single_coin", DataValue(int32_t{0}), COINS};
    // Has the same range as user_single_coin, but each is bounded on its own; the table sets no
    // relation between the two.
    DataField Single_MaxCoin {"user_single_coin_max", DataValue(int32_t{0}), COINS};
    DataField Single_Cup {"user_single_cup", DataValue(int32_t{0}), COUNT};
    DataField Single_ShootCount {"user_single_shoot_count", DataValue(int32_t{0}), COUNT};
    DataField Single_GoalCount {"user_single_goal_count", DataValue(int32_t{0}), COUNT};
    DataField Single_MissCount {"user_single_miss_count", DataValue(int32_t{0}), COUNT};
    DataField Single_SaveCount {"user_single_save_count", DataValue(int32_t{0}), COUNT};
    DataField Single_MatchCount {"user_single_match_count", DataValue(int32_t{0}), COUNT};
    DataField Single_WinCount {"user_single_win_count", DataValue(int32_t{0}), COUNT};
    DataField Single_LoseCount {"user_single_lose_count", DataValue(int32_t{0}), COUNT};
    DataField Single_DrawCount {"user_single_draw_count", DataValue(int32_t{0}), COUNT};
};

// The language lets one thread build the static while others wait, and the device facts are read
// at that first call, not at program load.
UserTable& UserFields()
{
    static UserTable table;
    return table;
}

} // namespace

// Each accessor has to return the member of its own name: a mix-up between two of them still
// compiles, since they all share one type.
DataField& UserData::ParseUUID() { return UserFields().ParseUUID; }
DataField& UserData::CreatedAt() { return UserFields().CreatedAt; }
DataField& UserData::UpdatedAt() { return UserFields().UpdatedAt; }
DataField& UserData::DeviceUUID() { return UserFields().DeviceUUID; }
DataField& UserData::DeviceModel() { return UserFields().DeviceModel; }
DataField& UserData::DeviceOS() { return UserFields().DeviceOS; }
DataField& UserData::DeviceName() { return UserFields().DeviceName; }
DataField& UserData::DeviceMemory() { return UserFields().DeviceMemory; }
DataField& UserData::DeviceProcessorCount() { return UserFields().DeviceProcessorCount; }
DataField& UserData::DeviceProcessorType() { return UserFields().DeviceProcessorType; }
DataField& UserData::AppVersion() { return UserFields().AppVersion; }
DataField& UserData::AppVersions() { return UserFields().AppVersions; }
DataField& UserData::EngineVersion() { return UserFields().EngineVersion; }
DataField& UserData::PackageName() { return UserFields().PackageName; }
DataField& UserData::LocalIP() { return UserFields().LocalIP; }
DataField& UserData::Country() { return UserFields().Country; }
DataField& UserData::IsLocked() { return UserFields().IsLocked; }
DataField& UserData::UUID() { return UserFields().UUID; }
DataField& UserData::Email() { return UserFields().Email; }
DataField& UserData::Username() { return UserFields().Username; }
DataField& UserData::LowerUsername() { return UserFields().LowerUsername; }
DataField& UserData::HomeTime() { return UserFields().HomeTime; }
DataField& UserData::CoreTime() { return UserFields().CoreTime; }
DataField& UserData::ActiveSlots() { return UserFields().ActiveSlots; }
DataField& UserData::ForcedData() { return UserFields().ForcedData; }
DataField& UserData::Single_AchievedLeagueIds() { return UserFields().Single_AchievedLeagueIds; }
DataField& UserData::Single_Coin() { return UserFields().Single_Coin; }
DataField& UserData::Single_MaxCoin() { return UserFields().Single_MaxCoin; }
DataField& UserData::Single_Cup() { return UserFields().Single_Cup; }
DataField& UserData::Single_ShootCount() { return UserFields().Single_ShootCount; }
DataField& UserData::Single_GoalCount() { return UserFields().Single_GoalCount; }
DataField& UserData::Single_MissCount() { return UserFields().Single_MissCount; }
DataField& UserData::Single_SaveCount() { return UserFields().Single_SaveCount; }
DataField& UserData::Single_MatchCount() { return UserFields().Single_MatchCount; }
DataField& UserData::Single_WinCount() { return UserFields().Single_WinCount; }
DataField& UserData::Single_LoseCount() { return UserFields().Single_LoseCount; }
DataField& UserData::Single_DrawCount() { return UserFields().Single_DrawCount; }

const std::vector<DataField*>& UserData::All()
{
    static const std::vector<DataField*> fields = [] {
        // Calling UserFields() inside the initialiser finishes the table before this vector.
        // Statics are destroyed in reverse order, so the table also outlives the list that points
        // into it.
        UserTable& t = UserFields();
        // Written by hand, so it has to follow the members: a field left out still works through
        // its accessor but is missing from SettingsTables::All, and Find cannot see it.
        return std::vector<DataField*> {&t.ParseUUID, &t.CreatedAt, &t.UpdatedAt, &t.DeviceUUID, &t.DeviceModel, &t.DeviceOS, &t.DeviceName, &t.DeviceMemory, &t.DeviceProcessorCount, &t.DeviceProcessorType, &t.AppVersion, &t.AppVersions, &t.EngineVersion, &t.PackageName, &t.LocalIP, &t.Country, &t.IsLocked, &t.UUID, &t.Email, &t.Username, &t.LowerUsername, &t.HomeTime, &t.CoreTime, &t.ActiveSlots, &t.ForcedData, &t.Single_AchievedLeagueIds, &t.Single_Coin, &t.Single_MaxCoin, &t.Single_Cup, &t.Single_ShootCount, &t.Single_GoalCount, &t.Single_MissCount, &t.Single_SaveCount, &t.Single_MatchCount, &t.Single_WinCount, &t.Single_LoseCount, &t.Single_DrawCount};
    }();
    return fields;
}

// These are the fields a Parse server fills in for each object itself, which is why they stand
// apart from the other groups.
const std::vector<DataField*>& UserData::ParseFields()
{
    static const std::vector<DataField*> fields = [] {
        UserTable& t = UserFields();
        return std::vector<DataField*> {&t.ParseUUID, &t.CreatedAt, &t.UpdatedAt};
    }();
    return fields;
}

// Seven device fields, then the app and engine versions, the package name, the address and the
// country. No other group repeats them, so a field moved here has to leave its old group.
const std::vector<DataField*>& UserData::PushOnlyFieldArr()
{
    static const std::vector<DataField*> fields = [] {
        UserTable& t = UserFields();
        return std::vector<DataField*> {&t.DeviceUUID, &t.DeviceModel, &t.DeviceOS, &t.DeviceName, &t.DeviceMemory, &t.DeviceProcessorCount, &t.DeviceProcessorType, &t.AppVersion, &t.AppVersions, &t.EngineVersion, &t.PackageName, &t.LocalIP, &t.Country};
    }();
    return fields;
}

// A list of one, so that callers can walk it like the other groups.
const std::vector<DataField*>& UserData::GetOnlyFieldArr()
{
    static const std::vector<DataField*> fields = [] {
        UserTable& t = UserFields();
        return std::vector<DataField*> {&t.IsLocked};
    }();
    return fields;
}

const std::vector<DataField*>& UserData::FieldArr()
{
    static const std::vector<DataField*> fields = [] {
        UserTable& t = UserFields();
        return std::vector<DataField*> {&t.UUID, &t.Email, &t.Username, &t.LowerUsername, &t.HomeTime, &t.CoreTime, &t.ActiveSlots, &t.ForcedData};
    }();
    return fields;
}

// One text of league ids, two fields in the COINS range and nine in the COUNT range.
const std::vector<DataField*>& UserData::FieldArr_Single()
{
    static const std::vector<DataField*> fields = [] {
        UserTable& t = UserFields();
        return std::vector<DataField*> {&t.Single_AchievedLeagueIds, &t.Single_Coin, &t.Single_MaxCoin, &t.Single_Cup, &t.Single_ShootCount, &t.Single_GoalCount, &t.Single_MissCount, &t.Single_SaveCount, &t.Single_MatchCount, &t.Single_WinCount, &t.Single_LoseCount, &t.Single_DrawCount};
    }();
    return fields;
}

} // namespace App
