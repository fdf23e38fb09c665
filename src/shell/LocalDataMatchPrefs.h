// The match's stored switches and records read from the settings table
// LocalData, so what the settings and debug dialogs (and automation) change
// is what the match sees. Installed by the "Stadium" scene.
#pragma once

#include "match/MatchPrefs.h"

namespace App {

class LocalDataMatchPrefs final : public MatchPrefs {
public:
    [[nodiscard]] std::string RecentGoals() const override;
    void SetRecentGoals(const std::string& value) override;
    [[nodiscard]] float DraggingTimeToShoot() const override;
    void SetDraggingTimeToShoot(float seconds) override;
    [[nodiscard]] bool IsGuidedToShoot() const override;
    void SetGuidedToShoot(bool value) override;
    [[nodiscard]] bool IsGuidedToCatch() const override;
    void SetGuidedToCatch(bool value) override;
    [[nodiscard]] bool IsHintEnabled() const override;
    [[nodiscard]] bool IsArkEnable() const override;
    [[nodiscard]] bool DebugIsMatchSimulated() const override;
    [[nodiscard]] bool DebugCanSeeFakeBall() const override;
};

} // namespace App
