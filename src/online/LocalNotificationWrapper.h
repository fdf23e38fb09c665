// Keeps two reminders scheduled on the device, one day and three days ahead
// at the hour the player is usually active; every return to the game cancels
// and schedules them again, so they fire only after a day (or three) without
// play. A persistent singleton that removes itself when reminders are off.
// The plug-in behind it is swappable (nothing on the desktop, a recording
// one in tests), and so is the local clock.
#pragma once

#include "base/Singleton.h"
#include "engine/core/Connection.h"
#include "online/NotificationPlugin.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace App {

class LocalNotificationWrapper : public Legacy::Singleton<LocalNotificationWrapper> {
public:
    using LocalClock = std::function<std::chrono::local_seconds()>;

    [[nodiscard]] static bool IsEnabled();
    void Refresh();
    int Notify(const std::string& msg, int delayDays, int hourSlot, bool hasSound, bool hasVibrate);
    void CancelAll();

    // The hour with the highest count (the earliest on a tie, unless the
    // current hour is part of the tie); the current hour when all are equal.
    [[nodiscard]] static int FavouriteHour(const std::array<int, 24>& counts, int currentHour);
    // "0,0,...": 24 counts; a missing or non-numeric one counts as 0.
    [[nodiscard]] static std::array<int, 24> ParseActiveSlots(const std::string& text);

    [[nodiscard]] static NotificationPlugin& Plugin();
    static std::shared_ptr<NotificationPlugin> SetPlugin(std::shared_ptr<NotificationPlugin> plugin);
    // Device-local wall-clock time; tests set their own (nullptr: the system's).
    static void SetLocalClock(LocalClock clock);
    [[nodiscard]] static std::chrono::local_seconds LocalNow();

    static constexpr const char* NOTIFY_COLOR = "EE3547";
    static constexpr const char* LATER_NOTIFY_COLOR = "FD8E3F";

protected:
    void Awake() override;
    void Start() override;

private:
    void OnApplicationPause(bool isPaused);
    int Schedule(const std::string& msg, int delayDays, int hourSlot, const char* color, bool hasSound,
                 bool hasVibrate);

    engine::Connection _pauseConnection;
};

} // namespace App
