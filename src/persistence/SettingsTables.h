// Every DataField of the settings tables in one place, for tools that name a
// setting by its key (the automation's "pref get/set"). The key "app_version"
// is in two tables; Find gives the stored one (RemoteSettings).
#pragma once

#include "persistence/LocalData.h"

#include <string_view>
#include <vector>

namespace App {

class SettingsTables {
public:
    SettingsTables() = delete;

    // LocalData, LocalData::Debug, RemoteSettings, then UserData, each in declaration order.
    [[nodiscard]] static const std::vector<DataField*>& All();
    // The first field with `key`, or null.
    [[nodiscard]] static DataField* Find(std::string_view key);
};

} // namespace App
