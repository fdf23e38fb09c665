// Reminders: the favourite hour, the two schedules, and the switches.
#include "online/LocalNotificationWrapper.h"

#include "common/LegacyUtils.h"
#include "engine/app/ApplicationEvents.h"
#include "engine/scene/GameObject.h"
#include "online/FieldJson.h"
#include "persistence/LocalData.h"
#include "persistence/RemoteSettings.h"
#include "persistence/UserData.h"
#include "support/HeadlessGame.h"
#include "support/RecordingNotificationPlugin.h"

#include <gtest/gtest.h>

namespace {

using App::FieldJson;
using App::LocalNotificationWrapper;
using namespace std::chrono;
using testing_support::HeadlessGame;
using testing_support::RecordingNotificationPlugin;

// Tests the reminders at two levels: the static rules for choosing an hour and reading the stored
// counts, then the component itself in a headless game. There the plugin only records calls and
// the clock is pinned, both through static setters, so the fixture has to undo them after each
// test. The component schedules on launch and again on each return from pause, and the tests
// compare the recorded calls and fire times.
std::array<int, 24> Counts(std::initializer_list<std::pair<int, int>> hourCounts)
{
    std::array<int, 24> counts {};
    for (const auto& [hour, count] : hourCounts)
        counts[static_cast<std::size_t>(hour)] = count;
    return counts;
}

TEST(LocalNotificationWrapperRules, FavouriteHourPrefersTheCurrentHourOnTies)
{
    struct Case {
        std::array<int, 24> counts;
        int currentHour;
        int expected;
    };
    // The highest count wins. With 4 at both 9 and 20 the current hour decides if it is one of
    // them (20 gives 20), otherwise the earlier hour is taken (12 gives 9). No counts at all is a
    // tie of zeros, so 14 stays 14.
    const Case cases[] = {
        {Counts({}), 14, 14},
        {Counts({{20, 5}}), 3, 20},
        {Counts({{9, 4}, {20, 4}}), 20, 20},
        {Counts({{9, 4}, {20, 4}}), 12, 9},
        {Counts({{9, 4}, {20, 4}, {21, 5}}), 20, 21},
        {Counts({{0, 1}}), 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalNotificationWrapper::FavouriteHour(c.counts, c.currentHour), c.expected);
}

TEST(LocalNotificationWrapperRules, ActiveSlotsReadTolerantly)
{
    EXPECT_EQ(LocalNotificationWrapper::ParseActiveSlots("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0"),
              Counts({{20, 3}}));
    // An unreadable entry counts as zero but keeps its place, so the 2 still belongs to hour 2.
    EXPECT_EQ(LocalNotificationWrapper::ParseActiveSlots("1,x,2"), Counts({{0, 1}, {2, 2}}));
    EXPECT_EQ(LocalNotificationWrapper::ParseActiveSlots(""), Counts({}));
    // Blanks around a number are ignored. The empty entry leaves hour 1 at zero, and the last
    // number, too large for a 32-bit int, leaves hour 4 at zero.
    EXPECT_EQ(LocalNotificationWrapper::ParseActiveSlots("1,,3, 4 ,99999999999999"), Counts({{0, 1}, {2, 3}, {3, 4}}));
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "7,";
    // Thirty entries are given for 24 hours: the last hour gets its 7 and the surplus must not be
    // written past the array.
    EXPECT_EQ(LocalNotificationWrapper::ParseActiveSlots(many)[23], 7);
}

class LocalNotificationWrapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _previous = LocalNotificationWrapper::SetPlugin(_plugin);
        SetNow(local_days(2026y / December / 23) + hours(14) + minutes(20));
    }
    void TearDown() override
    {
        LocalNotificationWrapper::SetPlugin(_previous);
        LocalNotificationWrapper::SetLocalClock(nullptr);
    }

    // The plugin and the wrapper each have their own clock, so both are set together; otherwise
    // the chosen hour and the recorded fire time could disagree. The lambda holds a copy, so time
    // stands still until the next call.
    void SetNow(local_seconds now)
    {
        _plugin->now = now;
        LocalNotificationWrapper::SetLocalClock([now] { return now; });
    }

    // The frame after creation lets the component start, so the launch reminders are already
    // recorded when this returns.
    void Create()
    {
        engine::GameObject::Create("LocalNotificationWrapper")->AddComponent<LocalNotificationWrapper>();
        _game.RunFrames(1);
    }

    HeadlessGame _game;
    std::shared_ptr<RecordingNotificationPlugin> _plugin = std::make_shared<RecordingNotificationPlugin>();
    std::shared_ptr<App::NotificationPlugin> _previous;
};

TEST_F(LocalNotificationWrapperTest, LaunchSchedulesTwoRemindersAtTheFavouriteHour)
{
    Create();
    // Cancelling comes first, so that a new launch replaces the old reminders instead of adding to
    // them.
    EXPECT_EQ(_plugin->calls, (std::vector<std::string> {"CancelAll", "Schedule", "Schedule"}));
    ASSERT_EQ(_plugin->scheduled.size(), 2u);
    const auto& first = _plugin->scheduled[0];
    const auto& later = _plugin->scheduled[1];
    EXPECT_EQ(first.request.message, "Let's play a match!");
    EXPECT_EQ(later.request.message, "Your game is ready!");
    EXPECT_EQ(first.request.delayDays, 1);
    EXPECT_EQ(later.request.delayDays, 3);
    // The clock stands at 14:20 and this test stores no counts, so the current hour is the
    // favourite.
    EXPECT_EQ(first.request.hourSlot, 14);
    EXPECT_TRUE(first.request.hasSound);
    EXPECT_FALSE(first.request.hasVibrate);
    EXPECT_EQ(first.request.iconColor, App::Legacy::LegacyUtils::ConvertHexToColor("EE3547"));
    EXPECT_EQ(later.request.iconColor, App::Legacy::LegacyUtils::ConvertHexToColor("FD8E3F"));
    const auto day1 = local_days(2026y / December / 24) + hours(14);
    EXPECT_GE(first.fireTime, day1);
    // The spread is random, so the time is checked against a window: from 14:00 up to, but not
    // including, 14:30.
    EXPECT_LT(first.fireTime, day1 + minutes(30));
    const auto day3 = local_days(2026y / December / 26) + hours(14);
    EXPECT_GE(later.fireTime, day3);
    EXPECT_LT(later.fireTime, day3 + minutes(30));
}

TEST_F(LocalNotificationWrapperTest, EveryReturnReschedulesAtTheCountedHour)
{
    Create();
    // The 9 is the entry at index 20, which makes 20:00 the favourite hour whatever the clock
    // says.
    App::UserData::ActiveSlots().SetValue("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9,0,0,0");
    SetNow(local_days(2026y / December / 23) + hours(23) + minutes(50));
    engine::ApplicationEvents::Pause().Raise(true);
    EXPECT_EQ(_plugin->calls.size(), 3u); // going away changes nothing
    engine::ApplicationEvents::Pause().Raise(false);
    // Cancelling empties the recorded list, so it holds just the two new reminders, while the
    // calls add up to 3 + 3.
    ASSERT_EQ(_plugin->scheduled.size(), 2u);
    EXPECT_EQ(_plugin->calls.size(), 6u);
    // From 23:50 to 20:00 the next day is 20 hours and 10 minutes; one day ahead means the next
    // calendar day, not 24 hours.
    const auto tomorrow = local_days(2026y / December / 24) + hours(20);
    EXPECT_GE(_plugin->scheduled[0].fireTime, tomorrow); // less than a day away, still tomorrow
    EXPECT_LT(_plugin->scheduled[0].fireTime, tomorrow + minutes(30));
}

TEST_F(LocalNotificationWrapperTest, EitherSwitchOffMeansNoSchedulingAndNoCancelling)
{
    struct Case {
        bool remote;
        bool local;
    };
    // Each round sets both switches, so the second does not depend on the first. The call list is
    // never cleared, so it must stay empty through both.
    for (const auto& c : {Case {false, true}, Case {true, false}}) {
        App::RemoteSettings::Notification_IsEnabled().SetValue(c.remote);
        App::LocalData::IsNotificationOn().SetValue(c.local);
        Create();
        engine::ApplicationEvents::Pause().Raise(false);
        EXPECT_TRUE(_plugin->calls.empty());
        EXPECT_EQ(LocalNotificationWrapper::Ins(), nullptr);
    }
}

TEST_F(LocalNotificationWrapperTest, DesktopPluginSchedulesNothing)
{
    LocalNotificationWrapper::SetPlugin(nullptr);
    Create();
    // Unlike with a switch off, the instance exists here; only the plugin declines, and Notify
    // reports that with 0.
    ASSERT_NE(LocalNotificationWrapper::Ins(), nullptr);
    EXPECT_EQ(LocalNotificationWrapper::Ins()->Notify("Hello", 1, 10, true, false), 0);
}

} // namespace
