// The server clock's date reader: the one form servers send, and everything
// else refused with a reason.
#include "online/HttpDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using App::HttpDate;
using namespace std::chrono;

// Checks the date parser and the zone offset with fixed tables and instants. Accepted texts are
// compared with instants built from calendar values, so no second parser is involved.
TEST(HttpDateTest, ReadsRfc1123DatesAsUtcInstants)
{
    struct Case {
        const char* text;
        sys_seconds expected;
    };
    // The rows include the zero instant, the last second of a leap day, and padding: leading
    // blanks and a trailing space with a carriage return are tolerated.
    const Case cases[] = {
        {"Thu, 01 Jan 1970 00:00:00 GMT", sys_seconds(seconds(0))},
        {"Wed, 23 Dec 2026 05:09:00 GMT", sys_days(2026y / December / 23) + hours(5) + minutes(9)},
        {"Tue, 29 Feb 2028 23:59:59 GMT", sys_days(2028y / February / 29) + hours(23) + minutes(59) + seconds(59)},
        {"  Sun, 06 Nov 1994 08:49:37 GMT \r", sys_days(1994y / November / 6) + hours(8) + minutes(49) + seconds(37)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = HttpDate::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(HttpDateTest, RefusesEverythingElseWithAReason)
{
    // The form alone is not enough: the day name must agree with the date (23 December 2026 is a
    // Wednesday), the date must exist, and nothing may follow GMT.
    const char* bad[] = {
        "",
        "yesterday",
        "Sunday, 06-Nov-94 08:49:37 GMT", // RFC 850
        "Sun Nov  6 08:49:37 1994",       // asctime
        "Wed, 23 Dec 2026 05:09:00 CET",
        "Wed, 23 Dez 2026 05:09:00 GMT",  // a localised month
        "Thu, 23 Dec 2026 05:09:00 GMT",  // wrong day name
        "Wed, 31 Feb 2026 05:09:00 GMT",
        "Wed, 23 Dec 2026 25:09:00 GMT",
        "Wed, 2x Dec 2026 05:09:00 GMT",
        "Wed, 23 Dec 2026 05:09:00 GMTX",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(HttpDate::Parse(text, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(HttpDateTest, LocalOffsetFollowsTheDeviceZone)
{
    const char* previous = std::getenv("TZ");
    // Copied at once, because the setenv calls below may change the storage that getenv points to.
    const std::string saved = previous ? previous : "";
    const sys_seconds winter = sys_days(2026y / January / 15) + hours(12);
    const sys_seconds summer = sys_days(2026y / July / 15) + hours(12);

    setenv("TZ", "UTC", 1);
    // The C library may keep using the former zone until tzset reads TZ again, so it follows each
    // change.
    tzset();
    EXPECT_EQ(HttpDate::LocalOffsetSeconds(winter), 0);
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // Berlin is one hour ahead of UTC in January and two in July, so the offset has to be worked
    // out for the instant passed in.
    EXPECT_EQ(HttpDate::LocalOffsetSeconds(winter), 3600);
    EXPECT_EQ(HttpDate::LocalOffsetSeconds(summer), 7200);

    // TZ belongs to the whole process; without this, later tests would run in Berlin time. A
    // variable that was not set is removed again.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
