/*
 * Turns integers, floats and booleans into stored text and reads them back. The From functions
 * write one fixed form; each Parse function trims white space first and returns an empty optional
 * when the text does not match completely, so a caller can tell bad text from a real zero or
 * false. Nothing is kept between calls.
 */
#include "persistence/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace App::Legacy {

namespace {

bool IsSpace(char c)
{
    // Compared one by one rather than with std::isspace, whose answer depends on the locale and
    // which needs a non-negative argument.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// digits [. digits] | . digits, then an optional exponent: nothing else.
bool IsDecimalNumber(std::string_view text)
{
    // One index walks the text from left to right, and each part moves it on; the text is valid
    // only if the index reaches the end. "5." and ".5" pass, "." and "1e+" fail.
    size_t i = 0;
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

std::string ValueText::FromInt(int32_t value)
{
    return std::to_string(value);
}

std::string ValueText::FromFloat(float value)
{
    // Handled apart because std::to_chars would write "nan" and "inf", which ParseFloat() refuses.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f)
        return "0"; // negative zero too
    // The longest results, such as "-1.234568e-05", take 13 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return text;
}

std::string ValueText::FromBool(bool value)
{
    return value ? "True" : "False";
}

std::optional<int32_t> ValueText::ParseInt(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // An empty rest, as from "" or "-", must stop here: the loop below would pass over it and
    // yield 0.
    if (text.empty() || !IsDigit(text.front()))
        return std::nullopt;
    int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Lets 2147483648 through because "-2147483648" is valid; the positive form is refused
        // once the sign is applied. Stopping at each digit also keeps long input from overflowing
        // the 64-bit sum.
        if (magnitude > int64_t {std::numeric_limits<int32_t>::max()} + 1)
            return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> ValueText::ParseFloat(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity")
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (text == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    // std::from_chars would itself take "inf" or "nan" and a second minus sign, as in "--5"; this
    // check refuses them first.
    if (!IsDecimalNumber(text))
        return std::nullopt;

    // Read as a double and narrowed, so a magnitude beyond float's range is
    // caught instead of silently becoming infinity.
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Far beyond double's range: tiny magnitudes are zero, huge ones refused.
        const auto e = text.find_first_of("eE");
        // The character after the 'e' exists, since IsDecimalNumber() demands an exponent digit.
        if (e == std::string_view::npos || text[e + 1] != '-')
            return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    // "3.5E38" fits a double but exceeds float's largest value, about 3.4028E38, so it is refused
    // here.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    const float narrowed = static_cast<float>(value);
    return negative ? -narrowed : narrowed;
}

std::optional<bool> ValueText::ParseBool(std::string_view text)
{
    text = Trim(text);
    if (ValueText::EqualsIgnoreCase(text, "true"))
        return true;
    if (ValueText::EqualsIgnoreCase(text, "false"))
        return false;
    return std::nullopt;
}

bool ValueText::EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

} // namespace App::Legacy
