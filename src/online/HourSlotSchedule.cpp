// Fire-time rule of the reminders.
#include "online/HourSlotSchedule.h"

#include "engine/core/Random.h"

namespace App {

std::chrono::local_seconds HourSlotSchedule::FireTime(std::chrono::local_seconds now, int delayDays, int hourSlot)
{
    using namespace std::chrono;
    if (delayDays <= 0)
        return now + seconds(engine::Random::Range(5, 10));
    const local_days today = floor<days>(now);
    // The replacement hour counts whole hours since local midnight, so 14:35 gives 14.
    if (hourSlot < 0 || hourSlot > 23)
        hourSlot = static_cast<int>(duration_cast<hours>(now - today).count());
    // Slot 23 plus at most 1800 seconds ends by 23:30, so the spread cannot push a reminder onto
    // the following day.
    return today + days(delayDays) + hours(hourSlot) + seconds(engine::Random::Range(0, 1800));
}

} // namespace App
