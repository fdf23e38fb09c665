/*
 * Owns the published settings as DataFields in one function-local static table, each with a key, a
 * default and, for the integer ones, a range. The first accessor or list call builds the whole
 * table and reads AppSettings::Current() while doing so, so the build settings must be ready by
 * then. Three lists point at the same objects: All() has every field, and DefaultFieldArr() and
 * FieldArr_Single() split them into general settings and the Parse endpoint. A field added to the
 * table must also be added to All() and to one of the two groups.
 */
#include "persistence/RemoteSettings.h"

#include "persistence/AppSettings.h"

namespace App {

namespace {

// Reserved: nothing reads it.
constexpr const char* LOCATION_API_DEFAULT = "http://ip-api.com/json";

// Gaps and time-outs in seconds. A server value outside its range is refused:
// a time-out of a lifetime would keep the start-up waiting on a hanging server,
// one of zero would fail every request, the settings fetch that could repair it too.
constexpr int32_t HOUR = 3600;
// 86400 seconds. The largest product below, 30 * DAY, is 2592000 and fits easily in an int32_t.
constexpr int32_t DAY = 24 * HOUR;

// Members are constructed in declaration order, which is the table's order.
struct RemoteTable {
    DataField AppVersion {"app_version", DataValue("")};
    // One hour by default, with limits of 0 and 604800 seconds (7 * 86400). A lower limit of 0
    // lets the server ask for no gap at all.
    DataField FetchingSettingsGap {"fetching_settings_gap", DataValue(int32_t{3600}), IntRange{0, 7 * DAY}};
    DataField SyncingUserDataGap {"syncing_user_data_gap", DataValue(int32_t{3600}), IntRange{0, 7 * DAY}};
    // Unlike the two gaps above, this range starts at 1, so a server value of 0 is refused and the
    // gap cannot vanish.
    DataField CheckingNetGap {"checking_net_gap", DataValue(int32_t{30}), IntRange{1, HOUR}};
    DataField SyncingTimeGap {"syncing_time_gap", DataValue(int32_t{10}), IntRange{1, HOUR}};
    DataField Notification_IsEnabled {"notification_is_enabled", DataValue(true)};
    DataField StoreUrl_Single_Android {"store_url_single_android", DataValue("")};
    DataField StoreUrl_Single_IOS {"store_url_single_ios", DataValue("")};
    DataField FanPageUrl {"fan_page_url", DataValue("")};
    DataField RemoteLogProvider_IsEnabled {"remote_log_provider_is_enabled", DataValue(true)};
    DataField IsFBEnabled {"is_fb_enabled", DataValue(true)};
    DataField HTTPRequestTimeout {"http_request_timeout", DataValue(int32_t{10}), IntRange{1, 60}};
    // The only default taken from the build settings. It is read once, when the table is built, so
    // a later change in AppSettings does not reach this default.
    DataField CheckingNetUrl {"checking_net_url", DataValue(AppSettings::Current().netCheckUrl)};
    DataField LocationAPI {"location_api", DataValue(LOCATION_API_DEFAULT)};
    // The default of 86400 seconds equals one DAY, and the upper limit is thirty of them.
    DataField GettingLocationGap {"getting_location_gap", DataValue(int32_t{86400}), IntRange{0, 30 * DAY}};
    // These four fields are separate from ParseSettings, which takes its address, id and key from
    // AppSettings. Changing them here does not alter what ParseSettings returns.
    DataField ParseUrl_Single {"parse_url_single", DataValue("")};
    DataField ParseId_Single {"parse_id_single", DataValue("")};
    DataField ParseRestAPIKey_Single {"parse_rest_api_key_single", DataValue("")};
    DataField ParseDotNetKey_Single {"parse_dot_net_key_single", DataValue("")};
};

RemoteTable& RemoteFields()
{
    // One instance for the whole program, built on the first call. References and pointers handed
    // out below stay valid because it is never rebuilt or moved.
    static RemoteTable table;
    return table;
}

} // namespace

// The accessors return the shared field itself, not its value, so a caller that keeps the
// reference sees later changes.
DataField& RemoteSettings::AppVersion() { return RemoteFields().AppVersion; }
DataField& RemoteSettings::FetchingSettingsGap() { return RemoteFields().FetchingSettingsGap; }
DataField& RemoteSettings::SyncingUserDataGap() { return RemoteFields().SyncingUserDataGap; }
DataField& RemoteSettings::CheckingNetGap() { return RemoteFields().CheckingNetGap; }
DataField& RemoteSettings::SyncingTimeGap() { return RemoteFields().SyncingTimeGap; }
DataField& RemoteSettings::Notification_IsEnabled() { return RemoteFields().Notification_IsEnabled; }
DataField& RemoteSettings::StoreUrl_Single_Android() { return RemoteFields().StoreUrl_Single_Android; }
DataField& RemoteSettings::StoreUrl_Single_IOS() { return RemoteFields().StoreUrl_Single_IOS; }
DataField& RemoteSettings::FanPageUrl() { return RemoteFields().FanPageUrl; }
DataField& RemoteSettings::RemoteLogProvider_IsEnabled() { return RemoteFields().RemoteLogProvider_IsEnabled; }
DataField& RemoteSettings::IsFBEnabled() { return RemoteFields().IsFBEnabled; }
DataField& RemoteSettings::HTTPRequestTimeout() { return RemoteFields().HTTPRequestTimeout; }
DataField& RemoteSettings::CheckingNetUrl() { return RemoteFields().CheckingNetUrl; }
DataField& RemoteSettings::LocationAPI() { return RemoteFields().LocationAPI; }
DataField& RemoteSettings::GettingLocationGap() { return RemoteFields().GettingLocationGap; }
DataField& RemoteSettings::ParseUrl_Single() { return RemoteFields().ParseUrl_Single; }
DataField& RemoteSettings::ParseId_Single() { return RemoteFields().ParseId_Single; }
DataField& RemoteSettings::ParseRestAPIKey_Single() { return RemoteFields().ParseRestAPIKey_Single; }
DataField& RemoteSettings::ParseDotNetKey_Single() { return RemoteFields().ParseDotNetKey_Single; }

const std::vector<DataField*>& RemoteSettings::All()
{
    static const std::vector<DataField*> fields = [] {
        RemoteTable& t = RemoteFields();
        // All 19 fields in the table's order, kept in step by hand.
        return std::vector<DataField*> {&t.AppVersion, &t.FetchingSettingsGap, &t.SyncingUserDataGap, &t.CheckingNetGap, &t.SyncingTimeGap, &t.Notification_IsEnabled, &t.StoreUrl_Single_Android, &t.StoreUrl_Single_IOS, &t.FanPageUrl, &t.RemoteLogProvider_IsEnabled, &t.IsFBEnabled, &t.HTTPRequestTimeout, &t.CheckingNetUrl, &t.LocationAPI, &t.GettingLocationGap, &t.ParseUrl_Single, &t.ParseId_Single, &t.ParseRestAPIKey_Single, &t.ParseDotNetKey_Single};
    }();
    return fields;
}

const std::vector<DataField*>& RemoteSettings::DefaultFieldArr()
{
    static const std::vector<DataField*> fields = [] {
        RemoteTable& t = RemoteFields();
        // The 15 fields that are not part of the Parse endpoint. LocationAPI comes before
        // CheckingNetUrl here, the reverse of the table and of All(), so a position in one list
        // must not be used as an index into another.
        return std::vector<DataField*> {&t.AppVersion, &t.FetchingSettingsGap, &t.SyncingUserDataGap, &t.CheckingNetGap, &t.SyncingTimeGap, &t.Notification_IsEnabled, &t.StoreUrl_Single_Android, &t.StoreUrl_Single_IOS, &t.FanPageUrl, &t.RemoteLogProvider_IsEnabled, &t.IsFBEnabled, &t.HTTPRequestTimeout, &t.LocationAPI, &t.CheckingNetUrl, &t.GettingLocationGap};
    }();
    return fields;
}

const std::vector<DataField*>& RemoteSettings::FieldArr_Single()
{
    static const std::vector<DataField*> fields = [] {
        RemoteTable& t = RemoteFields();
        // The remaining four fields. Together with the 15 of DefaultFieldArr() they make up the 19
        // of All(), with no field in both groups.
        return std::vector<DataField*> {&t.ParseUrl_Single, &t.ParseId_Single, &t.ParseRestAPIKey_Single, &t.ParseDotNetKey_Single};
    }();
    return fields;
}

} // namespace App
