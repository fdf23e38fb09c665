// Reminder fire times: the day, the hour and the random spread.
#include "online/HourSlotSchedule.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

using App::HourSlotSchedule;
using namespace std::chrono;

local_seconds At(int hour, int minute)
{
    return local_days(2026y / December / 23) + hours(hour) + minutes(minute);
}

TEST(HourSlotScheduleTest, DaysAheadAtTheHourWithUpToHalfAnHourOfSpread)
{
    engine::Random::Seed(7);
    struct Case {
        local_seconds now;
        int delayDays;
        int hourSlot;
        local_seconds earliest;
    };
    const Case cases[] = {
        {At(14, 20), 1, 14, local_days(2026y / December / 24) + hours(14)},
        {At(14, 20), 3, 14, local_days(2026y / December / 26) + hours(14)},
        {At(14, 20), 1, 20, local_days(2026y / December / 24) + hours(20)},
        // Late at night: tomorrow at the hour, even if that is less than a day away.
        {At(23, 50), 1, 9, local_days(2026y / December / 24) + hours(9)},
        // An hour outside the day falls back to the current hour.
        {At(14, 20), 1, 24, local_days(2026y / December / 24) + hours(14)},
        {At(14, 20), 1, -1, local_days(2026y / December / 24) + hours(14)},
    };
    for (const auto& c : cases) {
        for (int draw = 0; draw < 50; ++draw) {
            const auto fire = HourSlotSchedule::FireTime(c.now, c.delayDays, c.hourSlot);
            ASSERT_GE(fire, c.earliest);
            ASSERT_LT(fire, c.earliest + seconds(1800));
        }
    }
}

TEST(HourSlotScheduleTest, NoDelayFiresInFiveToTenSeconds)
{
    engine::Random::Seed(11);
    bool sawFive = false, sawNine = false;
    for (int draw = 0; draw < 200; ++draw) {
        const auto wait = HourSlotSchedule::FireTime(At(10, 0), 0, 3) - At(10, 0);
        ASSERT_GE(wait, seconds(5));
        ASSERT_LT(wait, seconds(10));
        sawFive |= wait == seconds(5);
        sawNine |= wait == seconds(9);
    }
    EXPECT_TRUE(sawFive && sawNine);
}

} // namespace
