// A strict reader for the one date form servers send.
#include "online/HttpDate.h"

#include <array>
#include <cctype>
#include <ctime>

namespace App {

namespace {

constexpr std::array<std::string_view, 7> DAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads exactly `count` decimal digits starting at `at`; a sign or a space fails. After a failure
// `value` may hold a partial number, so it counts only when the result is true.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // isdigit is undefined for negative values, which a plain char above 0x7F can be; the cast
        // prevents that.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::optional<std::chrono::sys_seconds> Fail(std::string* error, std::string why)
{
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

} // namespace

std::optional<std::chrono::sys_seconds> HttpDate::Parse(std::string_view text, std::string* error)
{
    using namespace std::chrono;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // "Www, DD Mmm YYYY HH:MM:SS GMT" is exactly 29 characters.
    if (text.size() != 29)
        return Fail(error, "not an RFC 1123 date: \"" + std::string(text.substr(0, 64)) + "\"");
    // Stays -1 when no name matches, which the shape test below refuses. The comparison is
    // case-sensitive.
    int weekday = -1;
    for (int i = 0; i < 7; ++i)
        if (text.substr(0, 3) == DAYS[static_cast<std::size_t>(i)])
            weekday = i;
    int month = -1;
    for (int i = 0; i < 12; ++i)
        if (text.substr(8, 3) == MONTHS[static_cast<std::size_t>(i)])
            month = i + 1;
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The length check makes these fixed offsets valid: day at 5, month at 8, year at 12, then the
    // time at 17, 20 and 23.
    const bool shapeOk = weekday >= 0 && month > 0 && text.substr(3, 2) == ", " && text[7] == ' '
        && text[11] == ' ' && text[16] == ' ' && text[19] == ':' && text[22] == ':' && text.substr(25) == " GMT"
        && Digits(text, 5, 2, day) && Digits(text, 12, 4, year) && Digits(text, 17, 2, hour)
        && Digits(text, 20, 2, minute) && Digits(text, 23, 2, second);
    if (!shapeOk)
        return Fail(error, "not an RFC 1123 date: \"" + std::string(text) + "\"");
    const year_month_day date {std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                               std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses dates such as 31 Feb, and must run before the conversion to sys_days, which
    // would otherwise give an unspecified or shifted day. Second 60 is let through for leap
    // seconds.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60)
        return Fail(error, "no such date or time: \"" + std::string(text) + "\"");
    // A leap second reads as the first second of the next minute.
    const sys_seconds instant = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // c_encoding counts from Sunday as 0, the same order as DAYS, so the two indexes compare
    // directly: 23 Dec 2026 gives 3, and only "Wed" passes.
    if (std::chrono::weekday(sys_days(date)).c_encoding() != static_cast<unsigned>(weekday))
        return Fail(error, "the day name does not match the date: \"" + std::string(text) + "\"");
    return instant;
}

// The offset belongs to the given instant, so a zone with summer time can give different results
// for January and July. When the conversion fails the result is 0, and local time then equals UTC.
int64_t HttpDate::LocalOffsetSeconds(std::chrono::sys_seconds instant)
{
    const std::time_t time = static_cast<std::time_t>(instant.time_since_epoch().count());
    std::tm local {};
    if (!localtime_r(&time, &local))
        return 0;
    return local.tm_gmtoff;
}

} // namespace App
