// The settings tables: every key in its place with its default on a fresh
// store, values that survive a restart, and the field arrays the sync uses.
#include "engine/platform/EngineVersion.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/AppSettings.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/LocalData.h"
#include "persistence/RemoteSettings.h"
#include "persistence/SettingsTables.h"
#include "persistence/UserData.h"
#include "support/PrefsSandbox.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using App::LocalData;
using App::RemoteSettings;
using App::UserData;
using App::Legacy::DataField;
using App::Legacy::DataValue;
using testing_support::PrefsSandbox;

// Holds the tables LocalData, LocalData::Debug, RemoteSettings and UserData against keys and
// defaults written out here. Joining the keys into one string lets a single comparison catch a
// missing, extra, misspelt or moved field. The fields are shared objects that every test reaches
// through the same accessors, while persisted values live in the PlayerPrefs store. Tests that
// read or write values therefore set up a store of their own first; those that only look at keys,
// flags or addresses need none.
std::string Keys(const std::vector<DataField*>& fields)
{
    std::string keys;
    for (const DataField* field : fields)
        keys += (keys.empty() ? "" : " ") + field->Key();
    return keys;
}

// The keys are the stored format and the backend's column names: a typo
// loses the player's data, so they are spelled out here once more.
TEST(Tables, KeysInDeclarationOrder)
{
    // The order counts as well as the spelling. Keys that begin with local_debug_ stand in this
    // table too, so the prefix does not tell which table a field belongs to.
    EXPECT_EQ(Keys(LocalData::All()),
              "local_is_app_remote_settings_fetched local_last_fetch_app_remote_settings_time local_is_user_data_synced "
              "local_last_sync_user_data_time local_last_refresh_location_time local_is_sound_on local_is_music_on "
              "local_is_language_picked local_picked_language_type local_is_guided_to_shoot local_is_guided_to_catch "
              "local_is_guide_v3_1_1 flag_warned_about_no_editing_after_playing local_last_league_id local_is_ark_enable "
              "local_is_notification_on local_cl_ids_sgk local_cl_ids_srr local_rating_can_ask local_rating_last_ask_time "
              "local_rating_asked_versions local_recent_goals local_dragging_time_to_shoot local_is_hint_enabled "
              "local_debug_is_quick_match_enable local_debug_can_see_fake_ball local_debug_is_league_simulated "
              "local_debug_is_match_simulated local_debug_is_user_always_win local_debug_is_user_always_draw "
              "local_debug_is_user_always_lose local_debug_is_using_other_result local_debug_is_using_other_result_detail "
              "local_debug_is_keeper_never_stupid");
    // The nested table is separate: LocalData::All() does not contain these three, and code that
    // wants every local field has to go through both.
    EXPECT_EQ(Keys(LocalData::Debug::All()),
              "local_debug_debug_dialog_loader_last_tab local_flag_enable_debug_btn local_debug_is_all_leagues_unlocked");
    EXPECT_EQ(Keys(RemoteSettings::All()),
              "app_version fetching_settings_gap syncing_user_data_gap checking_net_gap syncing_time_gap "
              "notification_is_enabled store_url_single_android store_url_single_ios fan_page_url "
              "remote_log_provider_is_enabled is_fb_enabled http_request_timeout checking_net_url location_api "
              "getting_location_gap parse_url_single parse_id_single parse_rest_api_key_single parse_dot_net_key_single");
    // app_version also opens the RemoteSettings table, so a key is unique within its table but not
    // across them.
    EXPECT_EQ(Keys(UserData::All()),
              "objectId createdAt updatedAt device_uuid device_model device_os device_name device_memory "
              "device_processor_count device_processor_type app_version app_versions engine_version package_name ip "
              "country is_locked uuid email user_name lower_user_name home_time core_time active_slots forced_data "
              "user_single_achieved_league_ids user_single_coin user_single_coin_max user_single_cup "
              "user_single_shoot_count user_single_goal_count user_single_miss_count user_single_save_count "
              "user_single_match_count user_single_win_count user_single_lose_count user_single_draw_count");
}

// The loop compares each field with its own default, so it shows that nothing is lost between
// default and read, but not that a default is right. The literals after it pin down chosen
// defaults.
TEST(Tables, AFreshStoreReadsEveryDefault)
{
    PrefsSandbox sandbox;
    // The list holds addresses, so the loops run over the tables themselves and not over copies.
    for (const auto* table : {&LocalData::All(), &LocalData::Debug::All(), &RemoteSettings::All(), &UserData::All()})
        for (DataField* field : *table)
            EXPECT_EQ(field->GetValue(), field->DefaultValue()) << field->Key();

    EXPECT_EQ(LocalData::RecentGoals().GetString(), "00000");
    EXPECT_EQ(LocalData::DraggingTimeToShoot().GetFloat(), 1.0f);
    EXPECT_TRUE(LocalData::IsSoundOn().GetBool());
    EXPECT_TRUE(LocalData::IsArkEnable().GetBool());
    EXPECT_FALSE(LocalData::Debug::FlagEnableDebugBtn().GetBool());
    EXPECT_EQ(RemoteSettings::FetchingSettingsGap().GetInt(), 3600);
    EXPECT_EQ(RemoteSettings::GettingLocationGap().GetInt(), 86400);
    EXPECT_TRUE(RemoteSettings::Notification_IsEnabled().GetBool());
    // Compared with a default-constructed AppSettings rather than a literal, so the address is
    // kept in one place.
    EXPECT_EQ(RemoteSettings::CheckingNetUrl().GetString(), App::AppSettings().netCheckUrl);
    EXPECT_EQ(UserData::ActiveSlots().GetString(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // This and the engine version come from the build, so they are compared with their source and
    // not with a fixed text.
    EXPECT_EQ(UserData::PackageName().GetString(), VANTARO_APP_ID);
    EXPECT_EQ(UserData::EngineVersion().GetString(), engine::EngineVersion());
    // The device values differ from one machine to the next, so they are only required to be
    // positive or not empty.
    EXPECT_GT(UserData::DeviceMemory().GetInt(), 0);
    EXPECT_GT(UserData::DeviceProcessorCount().GetInt(), 0);
    EXPECT_FALSE(UserData::DeviceOS().GetString().empty());
    EXPECT_TRUE(engine::PlayerPrefs::Keys().empty()); // reading stores nothing
}

// Walks every table, so a field that becomes read-only by mistake, and would then lose its value
// at each restart, fails here by its key.
TEST(Tables, OnlyTheDeclaredFieldsAreReadOnly)
{
    std::set<std::string> readOnly;
    for (const auto* table : {&LocalData::All(), &LocalData::Debug::All(), &RemoteSettings::All(), &UserData::All()})
        for (const DataField* field : *table)
            if (field->ReadOnly())
                readOnly.insert(field->Key());
    // The set holds app_version once, whichever table it came from. The two checks below settle
    // that it is the field of UserData and not that of RemoteSettings.
    EXPECT_EQ(readOnly, (std::set<std::string> {"app_version", "engine_version"}));
    EXPECT_TRUE(UserData::AppVersion().ReadOnly());
    EXPECT_FALSE(RemoteSettings::AppVersion().ReadOnly());
}

// Both fields have the key app_version. The one in RemoteSettings is stored, the one in UserData
// lives in memory only, so it does not see the 9.9.9 stored under their common key. If it were
// persisted too, both would read the same entry.
TEST(Tables, TheTwoAppVersionsDoNotCollide)
{
    PrefsSandbox sandbox;
    RemoteSettings::AppVersion().SetValue(DataValue("9.9.9")); // the newest published version
    EXPECT_EQ(RemoteSettings::AppVersion().GetString(), "9.9.9");
    EXPECT_EQ(UserData::AppVersion().GetString(), VANTARO_VERSION);
}

TEST(Tables, ValuesSurviveARestart)
{
    testing_support::TempFolder folder;
    // Takes the current store out and keeps it, so that Open can install one on the temporary
    // folder; the last line of the test puts it back.
    auto previous = engine::PlayerPrefs::Use(nullptr);
    ASSERT_TRUE(engine::PlayerPrefs::Open(folder.Path(), engine::SqlitePrefStore::Sync::Normal));
    // The values written here differ from the defaults checked above, such as true for the sound
    // and 1.0 for the dragging time. A store that came back empty would therefore be noticed.
    LocalData::IsSoundOn().SetValue(false);
    LocalData::DraggingTimeToShoot().SetValue(0.75f);
    // The text "45" is converted when it is assigned, and after the restart the field reads the
    // integer 45.
    RemoteSettings::CheckingNetGap().SetValue(DataValue("45")); // as fetched
    UserData::Single_Coin().SetValue(DataValue(int32_t {250}));
    LocalData::Debug::DebugDialogLoader_LastTab().SetValue(DataValue(int32_t {2}));
    // The field objects live on through this simulated restart. Since persisted fields read
    // through to the store, the checks below can only get their values from the reopened file.
    engine::PlayerPrefs::Close();

    ASSERT_TRUE(engine::PlayerPrefs::Open(folder.Path(), engine::SqlitePrefStore::Sync::Normal));
    EXPECT_FALSE(LocalData::IsSoundOn().GetBool());
    // An exact comparison is fine here: 0.75 has an exact binary form and a short decimal text, so
    // the stored text gives back the same float.
    EXPECT_EQ(LocalData::DraggingTimeToShoot().GetFloat(), 0.75f);
    EXPECT_EQ(RemoteSettings::CheckingNetGap().GetInt(), 45);
    // A field that was never written still reads its default from a store that holds other
    // entries.
    EXPECT_EQ(RemoteSettings::HTTPRequestTimeout().GetInt(), 10); // never fetched
    EXPECT_EQ(UserData::Single_Coin().GetInt(), 250);
    EXPECT_EQ(LocalData::Debug::DebugDialogLoader_LastTab().GetInt(), 2);
    // Done while `folder` is still in scope, so the store on its file is replaced before the
    // folder object is destroyed.
    engine::PlayerPrefs::Use(std::move(previous));
}

TEST(Tables, FieldArrays)
{
    // These 15 fields and the 4 of FieldArr_Single make up the 19 of the RemoteSettings table. The
    // order is the array's own: location_api comes before checking_net_url here and after it in
    // All().
    EXPECT_EQ(Keys(RemoteSettings::DefaultFieldArr()),
              "app_version fetching_settings_gap syncing_user_data_gap checking_net_gap syncing_time_gap "
              "notification_is_enabled store_url_single_android store_url_single_ios fan_page_url "
              "remote_log_provider_is_enabled is_fb_enabled http_request_timeout location_api checking_net_url "
              "getting_location_gap");
    EXPECT_EQ(Keys(RemoteSettings::FieldArr_Single()),
              "parse_url_single parse_id_single parse_rest_api_key_single parse_dot_net_key_single");
    // The five UserData arrays hold 3, 13, 1, 8 and 12 fields, together the 37 of the table. A
    // field added to the table needs a place in one of them if that is to stay so.
    EXPECT_EQ(Keys(UserData::ParseFields()), "objectId createdAt updatedAt");
    EXPECT_EQ(Keys(UserData::PushOnlyFieldArr()),
              "device_uuid device_model device_os device_name device_memory device_processor_count "
              "device_processor_type app_version app_versions engine_version package_name ip country");
    EXPECT_EQ(Keys(UserData::GetOnlyFieldArr()), "is_locked");
    EXPECT_EQ(Keys(UserData::FieldArr()), "uuid email user_name lower_user_name home_time core_time active_slots forced_data");
    // Only the size and both ends are checked; the twelve keys themselves are spelled out in the
    // UserData list above. The ends are compared by address, so an equal copy would not pass.
    EXPECT_EQ(UserData::FieldArr_Single().size(), 12u);
    EXPECT_EQ(UserData::FieldArr_Single().front(), &UserData::Single_AchievedLeagueIds());
    EXPECT_EQ(UserData::FieldArr_Single().back(), &UserData::Single_DrawCount());
    // Arrays hold the table's own fields, not copies.
    EXPECT_EQ(RemoteSettings::DefaultFieldArr()[3], &RemoteSettings::CheckingNetGap());
}

TEST(Tables, FindByKey)
{
    EXPECT_EQ(App::SettingsTables::Find("local_is_sound_on"), &LocalData::IsSoundOn());
    EXPECT_EQ(App::SettingsTables::Find("local_flag_enable_debug_btn"), &LocalData::Debug::FlagEnableDebugBtn());
    // Two tables have this key and Find gives the RemoteSettings field. The one in UserData cannot
    // be reached by key, only through its accessor.
    EXPECT_EQ(App::SettingsTables::Find("app_version"), &RemoteSettings::AppVersion());
    EXPECT_EQ(App::SettingsTables::Find("user_single_coin"), &UserData::Single_Coin());
    // An unknown key gives a null pointer and no exception, so callers have to test the result.
    EXPECT_EQ(App::SettingsTables::Find("no_such_key"), nullptr);
    // The sizes of LocalData, its Debug table, RemoteSettings and UserData, 93 in all. The shared
    // app_version is counted twice, so the combined list does not drop repeated keys.
    EXPECT_EQ(App::SettingsTables::All().size(), 34u + 3u + 19u + 37u);
}

} // namespace
