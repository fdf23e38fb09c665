/*
 * Owns the fields behind LocalData's accessors in two function-local static tables, where each
 * entry pairs a key with a default value. An accessor goes through Local() or DebugGroup(), and
 * the first such call builds that whole table, so touching one field constructs its neighbours
 * too. The accessors return references into the table and the All() lists hold pointers to the
 * same objects, so callers share one state per field. A new field needs a table entry, an accessor
 * and a place in All(), and these must be kept in step by hand.
 */
#include "persistence/LocalData.h"

namespace App {

namespace {

// Members are constructed in declaration order, which is the table's order.
struct LocalTable {
    // The type of the default picks the variant's kind: false gives Bool, int32_t{0} gives Int,
    // 1.0f gives Float and a literal gives Text. Changing that type changes the kind of value the
    // field starts with.
    DataField IsAppRemoteSettingsFetched {"local_is_app_remote_settings_fetched", DataValue(false)};
    // The explicit int32_t matters when editing: DataValue also takes float, double and bool, so a
    // 64-bit integer here would be ambiguous and would not compile.
    DataField LastFetchAppRemoteSettingsTime {"local_last_fetch_app_remote_settings_time", DataValue(int32_t{0})};
    DataField IsUserDataSynced {"local_is_user_data_synced", DataValue(false)};
    DataField LastSyncUserDataTime {"local_last_sync_user_data_time", DataValue(int32_t{0})};
    // The key says "refresh" where the field says "Request". Stored values are found by the key,
    // so renaming it to match would leave values already on devices behind.
    DataField LastRequestLocationTime {"local_last_refresh_location_time", DataValue(int32_t{0})};
    DataField IsSoundOn {"local_is_sound_on", DataValue(true)};
    DataField IsMusicOn {"local_is_music_on", DataValue(true)};
    DataField IsLanguagePicked {"local_is_language_picked", DataValue(false)};
    // A literal takes the const char* constructor, so the field starts as Text, not as Kind::None,
    // and IsNone() is false for this default.
    DataField PickedLanguageType {"local_picked_language_type", DataValue("")};
    DataField IsGuided_ToShoot {"local_is_guided_to_shoot", DataValue(false)};
    DataField IsGuided_ToCatch {"local_is_guided_to_catch", DataValue(false)};
    DataField IsGuided_V3_1_1 {"local_is_guide_v3_1_1", DataValue(false)};
    // This key does not begin with "local_" as its neighbours do. The table neither adds nor
    // checks a prefix, so the text must be kept exactly as written.
    DataField FlagWarnedAboutNoEditingAfterPlaying {"flag_warned_about_no_editing_after_playing", DataValue(false)};
    DataField LastLeagueId {"local_last_league_id", DataValue("")};
    DataField IsArkEnable {"local_is_ark_enable", DataValue(true)};
    DataField IsNotificationOn {"local_is_notification_on", DataValue(true)};
    // Starts as Text and not as a List, so AsList() on this default has to go through parsing.
    DataField CustomLeague_Ids_SGK {"local_cl_ids_sgk", DataValue("")};
    DataField CustomLeague_Ids_SRR {"local_cl_ids_srr", DataValue("")};
    DataField Rating_CanAsk {"local_rating_can_ask", DataValue(true)};
    DataField Rating_LastAskTime {"local_rating_last_ask_time", DataValue(int32_t{0})};
    DataField Rating_AskedVersions {"local_rating_asked_versions", DataValue("")};
    // Text keeps the leading zeros. As an int32_t the same default would have the text "0", and
    // the five positions would be lost.
    DataField RecentGoals {"local_recent_goals", DataValue("00000")};
    // The one Float in this table. Its text form has 7 significant digits, so 0.123456789 comes
    // back as 0.1234568.
    DataField DraggingTimeToShoot {"local_dragging_time_to_shoot", DataValue(1.0f)};
    DataField IsHintEnabled {"local_is_hint_enabled", DataValue(false)};
    DataField Debug_IsQuickMatchEnable {"local_debug_is_quick_match_enable", DataValue(false)};
    DataField Debug_CanSeeFakeBall {"local_debug_can_see_fake_ball", DataValue(false)};
    DataField Debug_IsLeagueSimulated {"local_debug_is_league_simulated", DataValue(false)};
    DataField Debug_IsMatchSimulated {"local_debug_is_match_simulated", DataValue(false)};
    // The win, draw and lose switches are separate fields that nothing in this table links, so
    // setting one does not clear the other two here.
    DataField Debug_IsUserAlwaysWin {"local_debug_is_user_always_win", DataValue(false)};
    DataField Debug_IsUserAlwaysDraw {"local_debug_is_user_always_draw", DataValue(false)};
    DataField Debug_IsUserAlwaysLose {"local_debug_is_user_always_lose", DataValue(false)};
    DataField Debug_IsUsingOtherResult {"local_debug_is_using_other_result", DataValue(false)};
    DataField Debug_IsUsingOtherResultDetail {"local_debug_is_using_other_result_detail", DataValue("")};
    DataField Debug_IsKeeperNeverStupid {"local_debug_is_keeper_never_stupid", DataValue(false)};
};

// A table of its own, so these fields are absent from LocalData::All(). The Debug_ fields above
// belong to LocalTable and are in turn absent from Debug::All().
struct DebugTable {
    DataField DebugDialogLoader_LastTab {"local_debug_debug_dialog_loader_last_tab", DataValue(int32_t{0})};
    DataField FlagEnableDebugBtn {"local_flag_enable_debug_btn", DataValue(false)};
    DataField IsAllLeaguesUnlocked {"local_debug_is_all_leagues_unlocked", DataValue(false)};
};

LocalTable& Local()
{
    // Built on the first call and not at program start, which avoids depending on the
    // initialization order of other source files. The constructors of the fields must not call
    // back into Local(), because re-entering a static's initialization is undefined behaviour.
    static LocalTable table;
    return table;
}

DebugTable& DebugGroup()
{
    // Independent of Local(): using either table does not construct the other.
    static DebugTable table;
    return table;
}

} // namespace

// Each accessor returns the table's own object, so a change made through the reference is seen by
// later callers. Whichever of them is called first constructs all 34 fields.
DataField& LocalData::IsAppRemoteSettingsFetched() { return Local().IsAppRemoteSettingsFetched; }
DataField& LocalData::LastFetchAppRemoteSettingsTime() { return Local().LastFetchAppRemoteSettingsTime; }
DataField& LocalData::IsUserDataSynced() { return Local().IsUserDataSynced; }
DataField& LocalData::LastSyncUserDataTime() { return Local().LastSyncUserDataTime; }
DataField& LocalData::LastRequestLocationTime() { return Local().LastRequestLocationTime; }
DataField& LocalData::IsSoundOn() { return Local().IsSoundOn; }
DataField& LocalData::IsMusicOn() { return Local().IsMusicOn; }
DataField& LocalData::IsLanguagePicked() { return Local().IsLanguagePicked; }
DataField& LocalData::PickedLanguageType() { return Local().PickedLanguageType; }
DataField& LocalData::IsGuided_ToShoot() { return Local().IsGuided_ToShoot; }
DataField& LocalData::IsGuided_ToCatch() { return Local().IsGuided_ToCatch; }
DataField& LocalData::IsGuided_V3_1_1() { return Local().IsGuided_V3_1_1; }
DataField& LocalData::FlagWarnedAboutNoEditingAfterPlaying() { return Local().FlagWarnedAboutNoEditingAfterPlaying; }
DataField& LocalData::LastLeagueId() { return Local().LastLeagueId; }
DataField& LocalData::IsArkEnable() { return Local().IsArkEnable; }
DataField& LocalData::IsNotificationOn() { return Local().IsNotificationOn; }
DataField& LocalData::CustomLeague_Ids_SGK() { return Local().CustomLeague_Ids_SGK; }
DataField& LocalData::CustomLeague_Ids_SRR() { return Local().CustomLeague_Ids_SRR; }
DataField& LocalData::Rating_CanAsk() { return Local().Rating_CanAsk; }
DataField& LocalData::Rating_LastAskTime() { return Local().Rating_LastAskTime; }
DataField& LocalData::Rating_AskedVersions() { return Local().Rating_AskedVersions; }
DataField& LocalData::RecentGoals() { return Local().RecentGoals; }
DataField& LocalData::DraggingTimeToShoot() { return Local().DraggingTimeToShoot; }
DataField& LocalData::IsHintEnabled() { return Local().IsHintEnabled; }
DataField& LocalData::Debug_IsQuickMatchEnable() { return Local().Debug_IsQuickMatchEnable; }
DataField& LocalData::Debug_CanSeeFakeBall() { return Local().Debug_CanSeeFakeBall; }
DataField& LocalData::Debug_IsLeagueSimulated() { return Local().Debug_IsLeagueSimulated; }
DataField& LocalData::Debug_IsMatchSimulated() { return Local().Debug_IsMatchSimulated; }
DataField& LocalData::Debug_IsUserAlwaysWin() { return Local().Debug_IsUserAlwaysWin; }
DataField& LocalData::Debug_IsUserAlwaysDraw() { return Local().Debug_IsUserAlwaysDraw; }
DataField& LocalData::Debug_IsUserAlwaysLose() { return Local().Debug_IsUserAlwaysLose; }
DataField& LocalData::Debug_IsUsingOtherResult() { return Local().Debug_IsUsingOtherResult; }
DataField& LocalData::Debug_IsUsingOtherResultDetail() { return Local().Debug_IsUsingOtherResultDetail; }
DataField& LocalData::Debug_IsKeeperNeverStupid() { return Local().Debug_IsKeeperNeverStupid; }

const std::vector<DataField*>& LocalData::All()
{
    // Built once. The pointers stay valid because the table is static and its members never move.
    // The vector is const, but the fields it points to can still be changed.
    static const std::vector<DataField*> all = [] {
        LocalTable& t = Local();
        // Written out by hand in the table's order. A field left out here would still work through
        // its accessor, but code that walks All() would pass over it without any error.
        return std::vector<DataField*> {&t.IsAppRemoteSettingsFetched, &t.LastFetchAppRemoteSettingsTime, &t.IsUserDataSynced, &t.LastSyncUserDataTime, &t.LastRequestLocationTime, &t.IsSoundOn, &t.IsMusicOn, &t.IsLanguagePicked, &t.PickedLanguageType, &t.IsGuided_ToShoot, &t.IsGuided_ToCatch, &t.IsGuided_V3_1_1, &t.FlagWarnedAboutNoEditingAfterPlaying, &t.LastLeagueId, &t.IsArkEnable, &t.IsNotificationOn, &t.CustomLeague_Ids_SGK, &t.CustomLeague_Ids_SRR, &t.Rating_CanAsk, &t.Rating_LastAskTime, &t.Rating_AskedVersions, &t.RecentGoals, &t.DraggingTimeToShoot, &t.IsHintEnabled, &t.Debug_IsQuickMatchEnable, &t.Debug_CanSeeFakeBall, &t.Debug_IsLeagueSimulated, &t.Debug_IsMatchSimulated, &t.Debug_IsUserAlwaysWin, &t.Debug_IsUserAlwaysDraw, &t.Debug_IsUserAlwaysLose, &t.Debug_IsUsingOtherResult, &t.Debug_IsUsingOtherResultDetail, &t.Debug_IsKeeperNeverStupid};
    }();
    return all;
}

DataField& LocalData::Debug::DebugDialogLoader_LastTab() { return DebugGroup().DebugDialogLoader_LastTab; }
DataField& LocalData::Debug::FlagEnableDebugBtn() { return DebugGroup().FlagEnableDebugBtn; }
DataField& LocalData::Debug::IsAllLeaguesUnlocked() { return DebugGroup().IsAllLeaguesUnlocked; }

const std::vector<DataField*>& LocalData::Debug::All()
{
    // Calling this first also builds the debug table, through DebugGroup(), before the addresses
    // are taken.
    static const std::vector<DataField*> all = [] {
        DebugTable& t = DebugGroup();
        return std::vector<DataField*> {&t.DebugDialogLoader_LastTab, &t.FlagEnableDebugBtn, &t.IsAllLeaguesUnlocked};
    }();
    return all;
}

} // namespace App
