// The player's profile as mirrored to the backend's UserData record: device
// facts, account fields and progress counters, with the field arrays that
// decide what a sync sends and takes. The device defaults are read from the
// device when the table is created, so each run reports the current device.
#pragma once

#include "persistence/LocalData.h"

#include <vector>

namespace App {

class UserData {
public:
    // The most coins a player holds; additions stop there.
    static constexpr int32_t MAX_COIN = 999'999'999;
    // The cap of the counters (cups, shots, matches, ...).
    static constexpr int32_t MAX_COUNT = 999'999'999;

    UserData() = delete;

    static DataField& ParseUUID();
    static DataField& CreatedAt();
    static DataField& UpdatedAt();
    static DataField& DeviceUUID();
    static DataField& DeviceModel();
    static DataField& DeviceOS();
    static DataField& DeviceName();
    static DataField& DeviceMemory();
    static DataField& DeviceProcessorCount();
    static DataField& DeviceProcessorType();
    static DataField& AppVersion();
    static DataField& AppVersions();
    static DataField& EngineVersion();
    static DataField& PackageName();
    static DataField& LocalIP();
    static DataField& Country();
    static DataField& IsLocked();
    static DataField& UUID();
    static DataField& Email();
    static DataField& Username();
    static DataField& LowerUsername();
    static DataField& HomeTime();
    static DataField& CoreTime();
    static DataField& ActiveSlots();
    static DataField& ForcedData();
    static DataField& Single_AchievedLeagueIds();
    static DataField& Single_Coin();
    static DataField& Single_MaxCoin();
    static DataField& Single_Cup();
    static DataField& Single_ShootCount();
    static DataField& Single_GoalCount();
    static DataField& Single_MissCount();
    static DataField& Single_SaveCount();
    static DataField& Single_MatchCount();
    static DataField& Single_WinCount();
    static DataField& Single_LoseCount();
    static DataField& Single_DrawCount();

    // Every field in declaration order.
    [[nodiscard]] static const std::vector<DataField*>& All();
    [[nodiscard]] static const std::vector<DataField*>& ParseFields();
    [[nodiscard]] static const std::vector<DataField*>& PushOnlyFieldArr();
    [[nodiscard]] static const std::vector<DataField*>& GetOnlyFieldArr();
    [[nodiscard]] static const std::vector<DataField*>& FieldArr();
    [[nodiscard]] static const std::vector<DataField*>& FieldArr_Single();
};

} // namespace App
