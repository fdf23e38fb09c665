// The notification plug-in of desktop builds: desktops get no reminders, as
// every platform but Android; scheduling returns 0.
#pragma once

#include "online/NotificationPlugin.h"

namespace App {

class DesktopNotificationPlugin final : public NotificationPlugin {
public:
    void CancelAll() override {}
    int ScheduleHourSlot(const HourSlotRequest&) override { return 0; }
};

} // namespace App
