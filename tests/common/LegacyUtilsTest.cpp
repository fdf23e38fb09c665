/*
 * Checks static helpers for clocks, date texts, colours, aspect ratios, unique ids and enum names,
 * mostly by comparing tables of inputs with expected results. Two kinds of time are kept apart: an
 * instant on the clock, and a reading of date and time that carries no zone. Some helpers depend
 * on state shared by the whole process, namely the TZ variable and the camera aspect source, so
 * the tests that change it put it back. Error paths are checked through captured log lines or a
 * returned message.
 */
#include "common/LegacyUtils.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

namespace App::Test {
enum class Weather { Sunny = 0, Rainy = 1, Snowy = 2 };
constexpr std::array<Legacy::EnumName<Weather>, 3> weatherNames{
    {{"Sunny", Weather::Sunny}, {"Rainy", Weather::Rainy}, {"Snowy", Weather::Snowy}}};
// The argument's value is ignored; its type alone picks the overload. Staying in the enum's
// namespace lets argument-dependent lookup find it from templates elsewhere.
constexpr const auto& EnumNames(Weather) { return weatherNames; }
} // namespace App::Test

namespace {

using App::Legacy::LegacyUtils;
using App::Test::Weather;
using testing_support::LogCapture;
using namespace std::chrono;
using AR = LegacyUtils::AppAspectRatio;

// Runs a test under a fixed device zone (POSIX TZ form) and restores the old one.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz)
    {
        if (const char* old = std::getenv("TZ")) {
            // Copied into a string, because setenv below may invalidate the pointer getenv
            // returned.
            _old = old;
            _hadOld = true;
        }
        setenv("TZ", tz, 1);
        // Makes the C library read the changed TZ.
        tzset();
    }
    // A variable that was not set is removed again, since an empty TZ is not the same as none.
    ~ZoneScope()
    {
        if (_hadOld)
            setenv("TZ", _old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string _old;
    bool _hadOld = false;
};

LegacyUtils::Clock::time_point AtMs(int64_t ms) { return LegacyUtils::Clock::time_point(milliseconds(ms)); }

// Counts the days from 1970-01-01 and adds the time of day. Using local_days keeps every zone out
// of it, so the result does not depend on TZ.
LegacyUtils::DateTime Reading(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0)
{
    const auto days = local_days(year_month_day{year{y}, month{mo}, day{d}});
    return LegacyUtils::DateTime(duration_cast<milliseconds>(days.time_since_epoch()) + hours(h) + minutes(mi)
                                 + seconds(s) + milliseconds(ms));
}

TEST(LegacyUtilsClock, SecondsAndMillisecondsOfOneInstantAgree)
{
    // The negative case pins the rounding: -1500 / 1000 is -1, cut toward zero, not -2. The large
    // one does not fit in 32 bits as milliseconds.
    for (int64_t ms : {int64_t{0}, int64_t{999}, int64_t{1'700'000'000'123}, int64_t{-1'500}}) {
        const auto t = AtMs(ms);
        EXPECT_EQ(LegacyUtils::GetUTCUnixTimeMs(t), ms);
        EXPECT_EQ(LegacyUtils::GetUnixTime(t), LegacyUtils::GetUTCUnixTimeMs(t) / 1000) << ms;
    }
    const int64_t before = LegacyUtils::GetUTCUnixTimeMs();
    const int32_t now = LegacyUtils::GetUnixTime();
    EXPECT_GE(now, before / 1000);
    // Milliseconds are read first, so the seconds cannot be smaller; the extra one allows for a
    // second passing between the two calls.
    EXPECT_LE(now, before / 1000 + 1);
}

TEST(LegacyUtilsClock, LocalClockAddsTheZoneOffset)
{
    // POSIX counts offsets westward, hence the minus sign for a zone to the east.
    ZoneScope zone("XYZ-3"); // three hours east of UTC
    const auto t = AtMs(1'700'000'000'500);
    EXPECT_EQ(LegacyUtils::GetLocalTUnixTime(t), LegacyUtils::GetUnixTime(t) + 3 * 3600);
}

TEST(LegacyUtilsClock, ReadingsToUnixSeconds)
{
    EXPECT_EQ(LegacyUtils::ConvertDatetimeToUnixTime(Reading(1970, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(LegacyUtils::ConvertDatetimeToUnixTime(Reading(2026, 12, 23, 4, 59, 8, 999)), 1'798'001'948);
    // This is 1.5 s before 1970, and the fraction is again cut toward zero.
    EXPECT_EQ(LegacyUtils::ConvertDatetimeToUnixTime(Reading(1969, 12, 31, 23, 59, 58, 500)), -1);
    // Past January 2038 the seconds exceed 32 bits, so the result stops at the largest value
    // instead of wrapping.
    EXPECT_EQ(LegacyUtils::ConvertDatetimeToUnixTime(Reading(2100, 1, 1, 0, 0, 0)), INT32_MAX);
}

TEST(LegacyUtilsDate, ParsesTheKnownForms)
{
    ZoneScope zone("XYZ-3");
    struct Case {
        const char* text;
        LegacyUtils::DateTime expected;
    };
    // For example, midnight at +0100 is 23:00 UTC the day before, and three hours more give 02:00
    // on 1 January. The fraction .25 means 250 ms, and slashed dates put the month first, so
    // 1/2/2026 is 2 January.
    const Case cases[] = {
        // Zoned texts come back as the device's wall clock (UTC + 3 here).
        {"Wed, 23 Dec 2026 04:59:08 GMT", Reading(2026, 12, 23, 7, 59, 8)},
        {"23 Dec 2026 22:10:00 UTC", Reading(2026, 12, 24, 1, 10, 0)},
        {"Thu, 01 Jan 1970 00:00:00 +0100", Reading(1970, 1, 1, 2, 0, 0)},
        {"2026-12-23T04:59:08Z", Reading(2026, 12, 23, 7, 59, 8)},
        {"2026-12-23T04:59:08.25+02:00", Reading(2026, 12, 23, 5, 59, 8, 250)},
        // Texts without a zone are read as they stand.
        {"2026-12-23T04:59:08", Reading(2026, 12, 23, 4, 59, 8)},
        {"2026-12-23 04:59", Reading(2026, 12, 23, 4, 59, 0)},
        {"2024-02-29", Reading(2024, 2, 29, 0, 0, 0)},
        {"12/23/2026 04:59:08", Reading(2026, 12, 23, 4, 59, 8)},
        {"  1/2/2026  ", Reading(2026, 1, 2, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const auto parsed = LegacyUtils::ConvertStringToDateTime(c.text);
        // Has to stop the test on failure, as the next line reads the value.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(LegacyUtilsDate, RefusesWhatIsNotADate)
{
    // Most are near misses: month 13, 29 February in a common year, hour 25, minute 61, an unknown
    // zone or weekday, text after the zone, and a day-first date.
    for (const char* text : {"", "yesterday", "Wed, 23 Foo 2026 04:59:08 GMT", "2026-13-01", "2025-02-29",
                             "2026-12-23T25:00:00", "2026-12-23T04:61", "Wed, 23 Dec 2026 04:59:08 Mars",
                             "2026-12-23T04:59:08Z trailing", "23/12/2026", "Funday, 23 Dec 2026 04:59:08 GMT"}) {
        std::string error;
        EXPECT_FALSE(LegacyUtils::ConvertStringToDateTime(text, &error).has_value()) << text;
        // The message must quote the refused text.
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

TEST(LegacyUtilsColor, HexToColor)
{
    const engine::Color c = LegacyUtils::ConvertHexToColor("EE3547");
    EXPECT_FLOAT_EQ(c.r, 238.f / 255.f);
    EXPECT_FLOAT_EQ(c.g, 53.f / 255.f);
    EXPECT_FLOAT_EQ(c.b, 71.f / 255.f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    // Lower case is accepted and only the first six characters count.
    EXPECT_EQ(LegacyUtils::ConvertHexToColor("ee3547zz-ignored"), c);
    EXPECT_EQ(LegacyUtils::ConvertHexToColor("000000"), engine::Color::Black());
}

TEST(LegacyUtilsColor, BadHexLogsAndGivesWhite)
{
    for (const char* text : {"", "EE354", "#EE3547", "GG0000", "EE 547"}) {
        // Created anew for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(LegacyUtils::ConvertHexToColor(text), engine::Color::White()) << text;
        EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[LegacyUtils] [ConvertHexToColor] Not an RRGGBB colour"))
            << text;
    }
}

TEST(LegacyUtilsAspect, ClassesAndTheirOpenLimits)
{
    struct Case {
        float aspect;
        AR expected;
    };
    // The two narrow classes reach 0.01 to either side of 0.75 and 0.5625, with the limits
    // themselves outside: 0.7401 belongs, 0.74 does not. Whatever fits neither, even 0 or a
    // landscape ratio, falls to AR9_185.
    const Case cases[] = {{0.75f, AR::AR3_4},     {0.7401f, AR::AR3_4},   {0.74f, AR::AR9_185},
                          {0.76f, AR::AR9_185},   {0.5625f, AR::AR9_16},  {0.5526f, AR::AR9_16},
                          {0.5525f, AR::AR9_185}, {0.5725f, AR::AR9_185}, {9.f / 18.5f, AR::AR9_185},
                          {1.7778f, AR::AR9_185}, {0.f, AR::AR9_185}};
    for (const Case& c : cases)
        EXPECT_EQ(LegacyUtils::GetAppAspectRatio(c.aspect), c.expected) << c.aspect;
}

TEST(LegacyUtilsAspect, MainCameraSource)
{
    EXPECT_EQ(LegacyUtils::GetAppAspectRatio(), AR::AR9_16); // the 1080 x 1920 canvas
    LegacyUtils::SetMainCameraAspectSource([] { return 768.f / 1024.f; });
    EXPECT_EQ(LegacyUtils::GetAppAspectRatio(), AR::AR3_4);
    // Passing null restores the default source, which also keeps this lambda from affecting later
    // tests.
    LegacyUtils::SetMainCameraAspectSource(nullptr);
    EXPECT_EQ(LegacyUtils::GetAppAspectRatio(), AR::AR9_16);
}

TEST(LegacyUtilsUUID, VersionFourLowerCaseAndUnique)
{
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string id = LegacyUtils::GetUUID();
        // Must hold before the fixed positions below are indexed.
        ASSERT_EQ(id.size(), 36u);
        for (size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                ASSERT_EQ(id[k], '-') << id;
            else
                ASSERT_TRUE((id[k] >= '0' && id[k] <= '9') || (id[k] >= 'a' && id[k] <= 'f')) << id;
        }
        EXPECT_EQ(id[14], '4') << id;
        // The variant bits are binary 10 followed by two free bits, which leaves 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so a single repeated id would make it smaller.
    EXPECT_EQ(seen.size(), 500u);
}

TEST(LegacyUtilsEnum, ExactNamesOnly)
{
    EXPECT_EQ(LegacyUtils::ConvertStringToEnum<Weather>("Rainy"), Weather::Rainy);
    EXPECT_EQ(LegacyUtils::TryConvertStringToEnum<Weather>("Snowy"), Weather::Snowy);
    EXPECT_FALSE(LegacyUtils::TryConvertStringToEnum<Weather>("rainy").has_value());
    EXPECT_FALSE(LegacyUtils::TryConvertStringToEnum<Weather>("Rainy ").has_value());
    EXPECT_EQ(LegacyUtils::GetEnumName(Weather::Snowy), "Snowy");
    // A value missing from the table gives an empty name.
    EXPECT_EQ(LegacyUtils::GetEnumName(static_cast<Weather>(9)), "");
}

TEST(LegacyUtilsEnum, UnknownNameLogsAndFallsBack)
{
    LogCapture log;
    // Without a given fallback the result is Sunny, which is both value 0 and the first table
    // entry.
    EXPECT_EQ(LegacyUtils::ConvertStringToEnum<Weather>("Foggy"), Weather::Sunny);
    EXPECT_EQ(LegacyUtils::ConvertStringToEnum("", Weather::Snowy), Weather::Snowy);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error,
                             "[LegacyUtils] [ConvertStringToEnum] No member of Weather is named \"Foggy\""));
    // Both failed calls log, whether or not a fallback was passed.
    EXPECT_EQ(log.Count("[ConvertStringToEnum]"), 2);
}

} // namespace
