// Recording notification plug-in.
#include "support/RecordingNotificationPlugin.h"

#include "online/HourSlotSchedule.h"

namespace testing_support {

void RecordingNotificationPlugin::CancelAll()
{
    calls.push_back("CancelAll");
    scheduled.clear();
}

int RecordingNotificationPlugin::ScheduleHourSlot(const HourSlotRequest& request)
{
    calls.push_back("Schedule");
    // An empty message is still recorded as a call but gets no entry and uses up no id. Ids start
    // at 1, so 0 can't be mistaken for a scheduled one.
    if (request.message.empty())
        return 0;
    const int id = _nextId++;
    scheduled.push_back({id, request, App::HourSlotSchedule::FireTime(now, request.delayDays, request.hourSlot)});
    return id;
}

} // namespace testing_support
