// A notification plug-in fake for tests: schedules like a phone would
// (fire times from HourSlotSchedule at a clock the test sets) and records
// every cancel and schedule in order.
#pragma once

#include "online/NotificationPlugin.h"

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

class RecordingNotificationPlugin final : public App::NotificationPlugin {
public:
    struct Scheduled {
        int id;
        HourSlotRequest request;
        std::chrono::local_seconds fireTime;
    };

    std::chrono::local_seconds now {};
    std::vector<std::string> calls; // "CancelAll" / "Schedule"
    std::vector<Scheduled> scheduled;

    void CancelAll() override;
    int ScheduleHourSlot(const HourSlotRequest& request) override;

private:
    int _nextId = 1;
};

} // namespace testing_support
