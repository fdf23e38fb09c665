// The settings published on the backend (rows of its class RemoteSettings):
// newest version, fetch and check gaps, store addresses, switches and the
// migration endpoint. Kept in the local store so the last fetched values
// survive a restart. Created in declaration order on first use.
#pragma once

#include "persistence/LocalData.h"

#include <vector>

namespace App {

class RemoteSettings {
public:
    RemoteSettings() = delete;

    static DataField& AppVersion();
    static DataField& FetchingSettingsGap();
    static DataField& SyncingUserDataGap();
    static DataField& CheckingNetGap();
    static DataField& SyncingTimeGap();
    static DataField& Notification_IsEnabled();
    static DataField& StoreUrl_Single_Android();
    static DataField& StoreUrl_Single_IOS();
    static DataField& FanPageUrl();
    static DataField& RemoteLogProvider_IsEnabled();
    static DataField& IsFBEnabled();
    static DataField& HTTPRequestTimeout();
    static DataField& CheckingNetUrl();
    static DataField& LocationAPI();
    static DataField& GettingLocationGap();
    static DataField& ParseUrl_Single();
    static DataField& ParseId_Single();
    static DataField& ParseRestAPIKey_Single();
    static DataField& ParseDotNetKey_Single();

    // Every field in declaration order.
    [[nodiscard]] static const std::vector<DataField*>& All();
    [[nodiscard]] static const std::vector<DataField*>& DefaultFieldArr();
    [[nodiscard]] static const std::vector<DataField*>& FieldArr_Single();
};

} // namespace App
