// What the game asks of the local-notification plug-in, as a small interface
// of ours: cancel everything the game scheduled, and the hour-slot schedule.
// Only Android devices have a real plug-in; DesktopNotificationPlugin does
// nothing, and tests use a recording one.
#pragma once

#include "engine/core/Color.h"

#include <string>

namespace App {

class NotificationPlugin {
public:
    struct HourSlotRequest {
        int delayDays = 0;
        int hourSlot = 0;
        std::string message;
        engine::Color iconColor;
        bool hasSound = true;
        bool hasVibrate = false;
        std::string callbackData;
    };

    virtual ~NotificationPlugin() = default;

    virtual void CancelAll() = 0;
    // Schedules one reminder (the fire time comes from HourSlotSchedule);
    // returns its id, 0 when nothing was scheduled.
    virtual int ScheduleHourSlot(const HourSlotRequest& request) = 0;
};

} // namespace App
