// The device-local settings and flags: sound and music, first-time guides,
// the last league, the shot timing and the debug switches. A static table of
// DataFields, all created in declaration order on first use; the group Debug
// is created on its own first use. Main thread only.
#pragma once

#include "persistence/DataField.h"

#include <vector>

namespace App {

using Legacy::DataField;
using Legacy::DataValue;
using Legacy::IntRange;

class LocalData {
public:
    LocalData() = delete;

    static DataField& IsAppRemoteSettingsFetched();
    static DataField& LastFetchAppRemoteSettingsTime();
    static DataField& IsUserDataSynced();
    static DataField& LastSyncUserDataTime();
    static DataField& LastRequestLocationTime();
    static DataField& IsSoundOn();
    static DataField& IsMusicOn();
    static DataField& IsLanguagePicked();
    static DataField& PickedLanguageType();
    static DataField& IsGuided_ToShoot();
    static DataField& IsGuided_ToCatch();
    static DataField& IsGuided_V3_1_1();
    static DataField& FlagWarnedAboutNoEditingAfterPlaying();
    static DataField& LastLeagueId();
    static DataField& IsArkEnable();
    static DataField& IsNotificationOn();
    static DataField& CustomLeague_Ids_SGK();
    static DataField& CustomLeague_Ids_SRR();
    static DataField& Rating_CanAsk();
    static DataField& Rating_LastAskTime();
    static DataField& Rating_AskedVersions();
    static DataField& RecentGoals();
    static DataField& DraggingTimeToShoot();
    static DataField& IsHintEnabled();
    static DataField& Debug_IsQuickMatchEnable();
    static DataField& Debug_CanSeeFakeBall();
    static DataField& Debug_IsLeagueSimulated();
    static DataField& Debug_IsMatchSimulated();
    static DataField& Debug_IsUserAlwaysWin();
    static DataField& Debug_IsUserAlwaysDraw();
    static DataField& Debug_IsUserAlwaysLose();
    static DataField& Debug_IsUsingOtherResult();
    static DataField& Debug_IsUsingOtherResultDetail();
    static DataField& Debug_IsKeeperNeverStupid();

    // Every field in declaration order.
    [[nodiscard]] static const std::vector<DataField*>& All();

    class Debug {
    public:
        Debug() = delete;

        static DataField& DebugDialogLoader_LastTab();
        static DataField& FlagEnableDebugBtn();
        static DataField& IsAllLeaguesUnlocked();

        [[nodiscard]] static const std::vector<DataField*>& All();
    };
};

} // namespace App
