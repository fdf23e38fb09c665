// Clocks read through std::chrono and the C library's zone rules; dates are
// parsed by hand so that no locale can change how a text is read.
#include "common/LegacyUtils.h"
#include "persistence/ValueText.h"

#include <array>
#include <cctype>
#include <ctime>
#include <limits>
#include <random>

namespace App::Legacy {
namespace {

using namespace std::chrono;

// Holds the one aspect source that the setter writes and GetAppAspectRatio reads. A static inside
// a function is built on first use, so a source can be installed even during static
// initialisation. It starts out empty, and calling an empty std::function throws, hence the test
// before the call.
std::function<float()>& AspectSource()
{
    static std::function<float()> source;
    return source;
}

// Saturates instead of wrapping: seconds past January 2038 stay at 2147483647 rather than turning
// negative.
int32_t ClampToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The device zone's offset from UTC at an instant, in seconds.
int64_t LocalOffsetAt(sys_seconds instant)
{
    const std::time_t t = static_cast<std::time_t>(instant.time_since_epoch().count());
    // tm_gmtoff counts seconds east of UTC and includes daylight saving at that instant, so one
    // zone can give 3600 in winter and 7200 in summer. If the conversion fails, 0 makes local time
    // equal UTC.
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    return static_cast<int64_t>(local.tm_gmtoff);
}

// Reads a date text from left to right; every step fails softly.
class DateReader {
public:
    explicit DateReader(std::string_view text) : _text(text) {}

    [[nodiscard]] bool AtEnd() const { return _pos >= _text.size(); }
    // The '\0' given at the end is neither digit nor letter, so the loops in Number and Word stop
    // there without a bounds check of their own.
    [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    [[nodiscard]] size_t Position() const { return _pos; }
    void Rewind(size_t pos) { _pos = pos; }

    void SkipSpaces()
    {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(_text[_pos])))
            ++_pos;
    }
    bool Take(char c)
    {
        // Moves on only when the character matches, so an optional separator can be tried and the
        // position stays put if it is absent.
        if (Peek() != c)
            return false;
        ++_pos;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& value)
    {
        // Stops at maxDigits even if more digits follow: with a maximum of 2, "2026" gives 20 and
        // leaves "26" unread. On failure the digits already read stay consumed and value holds
        // them, so callers give up on the whole format. The largest maximum used here is 4, far
        // from overflowing an int.
        int digits = 0;
        value = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            ++_pos;
            ++digits;
        }
        return digits >= minDigits;
    }
    // A word of letters, case kept.
    std::string_view Word()
    {
        const size_t start = _pos;
        while (std::isalpha(static_cast<unsigned char>(Peek())))
            ++_pos;
        return _text.substr(start, _pos - start);
    }

private:
    // A view, not a copy: the text must outlive the reader and the words it returns.
    std::string_view _text;
    size_t _pos = 0;
};

struct DateFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    // Empty and 0 differ: empty leaves the reading as it stands, while 0 means UTC and leads to a
    // conversion to local time.
    std::optional<int> offsetMinutes; // set when the text names a zone
};

int MonthFromName(std::string_view name)
{
    // Only the three-letter forms match, in either case; "January" gives 0, which can mean "none"
    // because months count from 1.
    static constexpr std::array<std::string_view, 12> names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (size_t i = 0; i < names.size(); ++i)
        if (ValueText::EqualsIgnoreCase(name, names[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

bool IsWeekdayName(std::string_view name)
{
    static constexpr std::array<std::string_view, 7> names{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (std::string_view day : names)
        if (ValueText::EqualsIgnoreCase(name, day))
            return true;
    return false;
}

// HH:mm[:ss[.fff]]
bool ReadTime(DateReader& in, DateFields& f)
{
    if (!in.Number(1, 2, f.hour) || !in.Take(':') || !in.Number(2, 2, f.minute))
        return false;
    if (in.Take(':')) {
        if (!in.Number(2, 2, f.second))
            return false;
        if (in.Take('.') || in.Take(',')) {
            // Scales the fraction to milliseconds: ".25" reads 25 from two digits and is
            // multiplied by 10 once to give 250. Digits after the third are consumed but dropped,
            // so ".1239" gives 123. A separator with no digit after it is refused.
            int digits = 0;
            int fraction = 0;
            while (std::isdigit(static_cast<unsigned char>(in.Peek()))) {
                const int digit = in.Peek() - '0';
                in.Take(in.Peek());
                if (digits < 3)
                    fraction = fraction * 10 + digit;
                ++digits;
            }
            if (digits == 0)
                return false;
            for (int d = digits; d < 3; ++d)
                fraction *= 10;
            f.millisecond = fraction;
        }
    }
    return true;
}

// Z, GMT, UTC, +hh, +hhmm or +hh:mm (and the same with -); nothing at all is fine.
bool ReadZone(DateReader& in, DateFields& f)
{
    in.SkipSpaces();
    if (in.AtEnd())
        return true;
    if (in.Peek() == '+' || in.Peek() == '-') {
        const int sign = in.Peek() == '-' ? -1 : 1;
        in.Take(in.Peek());
        int hours = 0;
        int minutes = 0;
        if (!in.Number(2, 2, hours))
            return false;
        // Minutes are optional unless a colon or another digit follows the hours: "+02" is
        // complete, "+02:" is not.
        const bool colon = in.Take(':');
        if ((colon || std::isdigit(static_cast<unsigned char>(in.Peek()))) && !in.Number(2, 2, minutes))
            return false;
        if (hours > 14 || minutes > 59)
            return false;
        // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
        f.offsetMinutes = sign * (hours * 60 + minutes);
        return true;
    }
    // Another zone name, such as "EST", fails the read instead of passing as a text without a
    // zone, which would give a wrong time.
    const std::string_view word = in.Word();
    if (ValueText::EqualsIgnoreCase(word, "Z") || ValueText::EqualsIgnoreCase(word, "GMT") || ValueText::EqualsIgnoreCase(word, "UTC")) {
        f.offsetMinutes = 0;
        return true;
    }
    return false;
}

// [Ddd,] dd Mon yyyy HH:mm:ss zone
bool ReadHttpDate(DateReader& in, DateFields& f)
{
    const size_t start = in.Position();
    const std::string_view weekday = in.Word();
    if (!weekday.empty()) {
        // The weekday must be a known short name followed by a comma, but it is not compared with
        // the date.
        if (!IsWeekdayName(weekday) || !in.Take(','))
            return false;
    } else {
        in.Rewind(start);
    }
    in.SkipSpaces();
    if (!in.Number(1, 2, f.day))
        return false;
    in.SkipSpaces();
    f.month = MonthFromName(in.Word());
    if (f.month == 0)
        return false;
    in.SkipSpaces();
    if (!in.Number(4, 4, f.year))
        return false;
    in.SkipSpaces();
    return ReadTime(in, f) && ReadZone(in, f);
}

// yyyy-MM-dd[(T| )HH:mm[:ss[.fff]]][zone]
bool ReadIsoDate(DateReader& in, DateFields& f)
{
    if (!in.Number(4, 4, f.year) || !in.Take('-') || !in.Number(2, 2, f.month) || !in.Take('-')
        || !in.Number(2, 2, f.day))
        return false;
    if (in.AtEnd())
        return true;
    // After 'T' or a space a time must follow; anything else has to be a zone directly behind the
    // day, as in "2026-12-23Z".
    if (!in.Take('T') && !in.Take(' '))
        return ReadZone(in, f);
    return ReadTime(in, f) && ReadZone(in, f);
}

// MM/dd/yyyy[ HH:mm[:ss]][zone]
bool ReadInvariantDate(DateReader& in, DateFields& f)
{
    // The month comes first: "03/04/2026" is 4 March.
    if (!in.Number(1, 2, f.month) || !in.Take('/') || !in.Number(1, 2, f.day) || !in.Take('/')
        || !in.Number(4, 4, f.year))
        return false;
    in.SkipSpaces();
    if (in.AtEnd())
        return true;
    return ReadTime(in, f) && ReadZone(in, f);
}

std::optional<DateFields> ParseDate(std::string_view text)
{
    using Reader = bool (*)(DateReader&, DateFields&);
    // Each format starts over with a new reader and empty fields, so nothing from a failed attempt
    // leaks into the next. "2026-12-23" fails as an HTTP date, since "20" is read as the day and
    // no month name follows, and is then read as ISO. Text left over after the date also counts as
    // a failure.
    for (Reader read : {Reader{&ReadHttpDate}, Reader{&ReadIsoDate}, Reader{&ReadInvariantDate}}) {
        DateReader in(text);
        in.SkipSpaces();
        DateFields fields;
        if (read(in, fields)) {
            in.SkipSpaces();
            if (in.AtEnd())
                return fields;
        }
    }
    return std::nullopt;
}

} // namespace

int32_t LegacyUtils::GetUnixTime() { return GetUnixTime(Clock::now()); }
int64_t LegacyUtils::GetUTCUnixTimeMs() { return GetUTCUnixTimeMs(Clock::now()); }
int32_t LegacyUtils::GetLocalTUnixTime() { return GetLocalTUnixTime(Clock::now()); }

int32_t LegacyUtils::GetUnixTime(Clock::time_point now)
{
    return ClampToInt32(duration_cast<seconds>(now.time_since_epoch()).count());
}

int64_t LegacyUtils::GetUTCUnixTimeMs(Clock::time_point now)
{
    return duration_cast<milliseconds>(now.time_since_epoch()).count();
}

int32_t LegacyUtils::GetLocalTUnixTime(Clock::time_point now)
{
    const auto utc = duration_cast<seconds>(now.time_since_epoch());
    // Adds the zone's offset to the UTC count: at UTC+2 the result is 7200 larger than
    // GetUnixTime. It therefore describes a clock face, not an instant, and must not be mixed with
    // UTC values.
    return ClampToInt32(utc.count() + LocalOffsetAt(sys_seconds(utc)));
}

int32_t LegacyUtils::ConvertDatetimeToUnixTime(DateTime dateTime)
{
    // No zone is applied: a reading of 2 January 1970, 00:00 gives 86400 on every device.
    return ClampToInt32(duration_cast<seconds>(dateTime.time_since_epoch()).count());
}

std::optional<LegacyUtils::DateTime> LegacyUtils::ConvertStringToDateTime(std::string_view str, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<DateTime> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const std::optional<DateFields> fields = ParseDate(str);
    if (!fields)
        return fail("not a date: \"" + std::string(str) + "\"");
    const DateFields& f = *fields;
    const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)},
                              day{static_cast<unsigned>(f.day)}};
    // The readers check little more than digit counts, so ranges are checked here. ok() refuses 30
    // February and knows leap years, but accepts year 0 and below, hence the separate test. A leap
    // second written as 60 is refused.
    if (f.year < 1 || !date.ok() || f.hour > 23 || f.minute > 59 || f.second > 59)
        return fail("no such date or time: \"" + std::string(str) + "\"");

    // Adds the fields up as if they were UTC; a named zone's offset is taken off further down.
    const milliseconds reading = duration_cast<milliseconds>(sys_days(date).time_since_epoch()) + hours(f.hour)
                                 + minutes(f.minute) + seconds(f.second) + milliseconds(f.millisecond);
    if (!f.offsetMinutes)
        return DateTime(reading);
    // A named zone fixes an instant; show it on the device's wall clock.
    const milliseconds instant = reading - minutes(*f.offsetMinutes);
    // The offset is looked up at the parsed instant, not at the present, so the daylight saving of
    // that date applies. "04:59:08 +02:00" is 02:59:08 UTC and reads 03:59:08 on a device at
    // UTC+1.
    const auto offset = seconds(LocalOffsetAt(sys_seconds(duration_cast<seconds>(instant))));
    return DateTime(instant + offset);
}

engine::Color LegacyUtils::ConvertHexToColor(std::string_view hex)
{
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::array<float, 3> channels{};
    // The length is checked first, so the loop's highest index, 5, stays inside the text.
    bool valid = hex.size() >= 6;
    // Stops at the first bad pair; the value computed from a -1 is never returned, because valid
    // is false by then. "FF8000" gives 255, 128 and 0, which become 1, about 0.502 and 0.
    for (size_t i = 0; valid && i < 3; ++i) {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        valid = high >= 0 && low >= 0;
        channels[i] = static_cast<float>(high * 16 + low) / 255.f;
    }
    if (!valid) {
        Debug::LogError("[ConvertHexToColor] Not an RRGGBB colour: \"" + std::string(hex) + "\"",
                        LogContext::Of<LegacyUtils>());
        return engine::Color::White();
    }
    return {channels[0], channels[1], channels[2], 1.f};
}

LegacyUtils::AppAspectRatio LegacyUtils::GetAppAspectRatio()
{
    const auto& source = AspectSource();
    return GetAppAspectRatio(source ? source() : 1080.f / 1920.f);
}

LegacyUtils::AppAspectRatio LegacyUtils::GetAppAspectRatio(float aspect)
{
    // Each band reaches 0.01 to either side of the exact ratio: 9/16 is 0.5625 and 3/4 is 0.75.
    // Whatever lies outside both, wider shapes included, falls through to AR9_185; 1080 x 2220,
    // about 0.486, is one such case.
    if (aspect > 0.5525f && aspect < 0.5725f)
        return AppAspectRatio::AR9_16;
    if (aspect > 0.74f && aspect < 0.76f)
        return AppAspectRatio::AR3_4;
    return AppAspectRatio::AR9_185;
}

void LegacyUtils::SetMainCameraAspectSource(std::function<float()> source)
{
    // Replaces an earlier source; an empty function brings back the 1080 x 1920 fallback. Whatever
    // the function captures by reference must stay alive while it is installed.
    AspectSource() = std::move(source);
}

std::string LegacyUtils::GetUUID()
{
    // Straight from the system's entropy: device identifiers must not collide
    // the way draws from one seeded generator can.
    static std::random_device entropy;
    std::array<uint8_t, 16> bytes{};
    // Four 32-bit draws fill the 16 bytes, each split with its lowest byte first.
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = entropy();
        for (size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    // The masks keep the random low bits and overwrite only the marker bits: 0xAB becomes 0x4B
    // here, and in byte 8 it stays 0xAB, as its top bits are already 10. That leaves 122 random
    // bits.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens go before bytes 4, 6, 8 and 10, which groups the digits 8-4-4-4-12: 32 digits
        // and 4 hyphens fill the 36 reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace App::Legacy
