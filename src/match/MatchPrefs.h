// The stored switches and records the match reads and writes (recent goals,
// dragging time, first-time guides, hint, trajectory line, debug switches).
// The match reaches them only through this interface, so the settings tables
// plug in behind it and tests run on the in-memory form. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace App {

class MatchPrefs {
public:
    virtual ~MatchPrefs() = default;

    // "1" for a goal and "0" for a miss of the user's last shots, oldest first.
    [[nodiscard]] virtual std::string RecentGoals() const = 0;
    virtual void SetRecentGoals(const std::string& value) = 0;
    [[nodiscard]] virtual float DraggingTimeToShoot() const = 0;
    virtual void SetDraggingTimeToShoot(float seconds) = 0;
    [[nodiscard]] virtual bool IsGuidedToShoot() const = 0;
    virtual void SetGuidedToShoot(bool value) = 0;
    [[nodiscard]] virtual bool IsGuidedToCatch() const = 0;
    virtual void SetGuidedToCatch(bool value) = 0;
    [[nodiscard]] virtual bool IsHintEnabled() const = 0;
    [[nodiscard]] virtual bool IsArkEnable() const = 0;
    [[nodiscard]] virtual bool DebugIsMatchSimulated() const = 0;
    [[nodiscard]] virtual bool DebugCanSeeFakeBall() const = 0;

    // The prefs in use; an in-memory set with fresh-install values until one is installed.
    [[nodiscard]] static MatchPrefs& Current();
    // Installs `prefs` (null: back to a fresh in-memory set).
    static void Install(std::shared_ptr<MatchPrefs> prefs);
};

// Plain values with the fresh-install defaults; tests set them directly.
class MemoryMatchPrefs final : public MatchPrefs {
public:
    std::string recentGoals = "00000";
    float draggingTimeToShoot = 1.0f;
    bool isGuidedToShoot = false;
    bool isGuidedToCatch = false;
    bool isHintEnabled = false;
    bool isArkEnable = true;
    bool debugIsMatchSimulated = false;
    bool debugCanSeeFakeBall = false;

    [[nodiscard]] std::string RecentGoals() const override { return recentGoals; }
    void SetRecentGoals(const std::string& value) override { recentGoals = value; }
    [[nodiscard]] float DraggingTimeToShoot() const override { return draggingTimeToShoot; }
    void SetDraggingTimeToShoot(float seconds) override { draggingTimeToShoot = seconds; }
    [[nodiscard]] bool IsGuidedToShoot() const override { return isGuidedToShoot; }
    void SetGuidedToShoot(bool value) override { isGuidedToShoot = value; }
    [[nodiscard]] bool IsGuidedToCatch() const override { return isGuidedToCatch; }
    void SetGuidedToCatch(bool value) override { isGuidedToCatch = value; }
    [[nodiscard]] bool IsHintEnabled() const override { return isHintEnabled; }
    [[nodiscard]] bool IsArkEnable() const override { return isArkEnable; }
    [[nodiscard]] bool DebugIsMatchSimulated() const override { return debugIsMatchSimulated; }
    [[nodiscard]] bool DebugCanSeeFakeBall() const override { return debugCanSeeFakeBall; }
};

} // namespace App
