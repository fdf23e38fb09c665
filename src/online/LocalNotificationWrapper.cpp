// Reminder scheduling.
#include "online/LocalNotificationWrapper.h"

#include "common/LegacyUtils.h"
#include "engine/app/ApplicationEvents.h"
#include "online/DesktopNotificationPlugin.h"
#include "online/FieldJson.h"
#include "online/HttpDate.h"
#include "persistence/LocalData.h"
#include "persistence/RemoteSettings.h"
#include "persistence/UserData.h"

#include <charconv>

namespace App {

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals. The reference lets SetPlugin replace the pointer itself.
std::shared_ptr<NotificationPlugin>& CurrentPlugin()
{
    static std::shared_ptr<NotificationPlugin> plugin;
    return plugin;
}

LocalNotificationWrapper::LocalClock& CurrentClock()
{
    static LocalNotificationWrapper::LocalClock clock;
    return clock;
}

} // namespace

// Creates the desktop plug-in when none is set, also after SetPlugin(nullptr). The reference does
// not keep the plug-in alive: do not hold it across a SetPlugin call.
NotificationPlugin& LocalNotificationWrapper::Plugin()
{
    auto& plugin = CurrentPlugin();
    if (!plugin)
        plugin = std::make_shared<DesktopNotificationPlugin>();
    return *plugin;
}

// Hands back the plug-in that was in place so that a caller can restore it later; this is null
// when none had been set or created yet.
std::shared_ptr<NotificationPlugin> LocalNotificationWrapper::SetPlugin(std::shared_ptr<NotificationPlugin> plugin)
{
    auto previous = std::move(CurrentPlugin());
    CurrentPlugin() = std::move(plugin);
    return previous;
}

void LocalNotificationWrapper::SetLocalClock(LocalClock clock)
{
    CurrentClock() = std::move(clock);
}

std::chrono::local_seconds LocalNotificationWrapper::LocalNow()
{
    using namespace std::chrono;
    if (CurrentClock())
        return CurrentClock()();
    const auto utc = floor<seconds>(system_clock::now());
    // A local_seconds value is the UTC count shifted by the offset: with an offset of 3600, 12:00
    // UTC becomes 13:00 local.
    return local_seconds(utc.time_since_epoch() + seconds(HttpDate::LocalOffsetSeconds(utc)));
}

bool LocalNotificationWrapper::IsEnabled()
{
    return RemoteSettings::Notification_IsEnabled().GetBool()
        && LocalData::IsNotificationOn().GetBool();
}

void LocalNotificationWrapper::Awake()
{
    if (!IsEnabled()) {
        // Reminders of an earlier run stay pending: nothing is cancelled.
        engine::Destroy(this);
        // Leaving here means the pause signal is never connected for an instance that is being
        // removed.
        return;
    }
    _pauseConnection = engine::ApplicationEvents::Pause().Connect(this, &LocalNotificationWrapper::OnApplicationPause);
}

void LocalNotificationWrapper::Start()
{
    // The launch counts as a return to the game.
    Refresh();
}

void LocalNotificationWrapper::OnApplicationPause(bool isPaused)
{
    // The signal reports both directions; only the return (false) reschedules. An instance already
    // marked for destruction must not schedule any more.
    if (!isPaused && !IsDestroying())
        Refresh();
}

// Empty and malformed entries still take up a slot, so later counts keep their hour: "3,,x, 7"
// gives 3, 0, 0, 7 and then zeros.
std::array<int, 24> LocalNotificationWrapper::ParseActiveSlots(const std::string& text)
{
    std::array<int, 24> counts {};
    std::size_t slot = 0;
    std::size_t begin = 0;
    // `<=` allows an empty last entry after a trailing comma. After the last entry `begin` becomes
    // size + 1, which ends the loop; entries beyond the 24th are not read.
    while (slot < counts.size() && begin <= text.size()) {
        std::size_t end = text.find(',', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string_view token(text.data() + begin, end - begin);
        while (!token.empty() && token.front() == ' ')
            token.remove_prefix(1);
        while (!token.empty() && token.back() == ' ')
            token.remove_suffix(1);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        // The whole entry must be a number: "5x" parses as 5 but leaves the x unread, so it counts
        // as 0.
        counts[slot++] = (ec == std::errc() && ptr == token.data() + token.size()) ? value : 0;
        begin = end + 1;
    }
    return counts;
}

// One pass suffices. With 4 at hours 5 and 9 and less elsewhere, hour 5 is taken first; at hour 9
// the tie moves the slot only if 9 is the current hour. A later equal count cannot displace it.
int LocalNotificationWrapper::FavouriteHour(const std::array<int, 24>& counts, int currentHour)
{
    int best = -1;
    int slot = -1;
    for (int i = 0; i < 24; ++i) {
        const int count = counts[static_cast<std::size_t>(i)];
        if (count > best) {
            slot = i;
            best = count;
        } else if (count == best && i == currentHour) {
            slot = i;
        }
    }
    return slot;
}

void LocalNotificationWrapper::Refresh()
{
    using namespace std::chrono;
    const auto counts = ParseActiveSlots(UserData::ActiveSlots().GetString());
    const auto now = LocalNow();
    const int hour = static_cast<int>(duration_cast<hours>(now - floor<days>(now)).count());
    const int favourite = FavouriteHour(counts, hour);
    // Asked again on each refresh because the settings can change during the run. Returning before
    // CancelAll leaves pending reminders as they are.
    if (!IsEnabled())
        return;
    // Cancelling first keeps repeated refreshes from piling up duplicates. It also drops reminders
    // scheduled through Notify.
    Plugin().CancelAll();
    Schedule("Let's play a match!", 1, favourite, NOTIFY_COLOR, true, false);
    Schedule("Your game is ready!", 3, favourite, LATER_NOTIFY_COLOR, true, false);
}

int LocalNotificationWrapper::Notify(const std::string& msg, int delayDays, int hourSlot, bool hasSound,
                                     bool hasVibrate)
{
    return Schedule(msg, delayDays, hourSlot, NOTIFY_COLOR, hasSound, hasVibrate);
}

void LocalNotificationWrapper::CancelAll()
{
    Plugin().CancelAll();
}

// Both Refresh and Notify build their requests here. `callbackData` stays empty, and the plug-in's
// id is passed on, 0 meaning that nothing was scheduled.
int LocalNotificationWrapper::Schedule(const std::string& msg, int delayDays, int hourSlot, const char* color,
                                       bool hasSound, bool hasVibrate)
{
    NotificationPlugin::HourSlotRequest request;
    request.delayDays = delayDays;
    request.hourSlot = hourSlot;
    request.message = msg;
    request.iconColor = Legacy::LegacyUtils::ConvertHexToColor(color);
    request.hasSound = hasSound;
    request.hasVibrate = hasVibrate;
    return Plugin().ScheduleHourSlot(request);
}

} // namespace App
