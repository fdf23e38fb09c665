// When an hour-slot reminder fires: a few seconds from now for a delay of
// zero days, else on the local day `delayDays` ahead at `hourSlot` plus a
// random spread of up to half an hour. Shared by the plug-ins that really
// schedule (a phone's, the recording one of the tests).
#pragma once

#include <chrono>

namespace App {

class HourSlotSchedule {
public:
    HourSlotSchedule() = delete;

    // Local wall-clock time of the reminder; random numbers come from the
    // global generator. An hour outside 0 to 23 is replaced by the current hour.
    [[nodiscard]] static std::chrono::local_seconds FireTime(std::chrono::local_seconds now, int delayDays,
                                                             int hourSlot);
};

} // namespace App
