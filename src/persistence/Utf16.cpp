/*
 * Converts text between UTF-8 and UTF-16 by way of single code points. FromUtf8 and Length share
 * NextCodePoint, so the count matches the units the conversion writes, malformed bytes included.
 * Both conversions fill a worst-case buffer through a moving end pointer and cut it to size
 * afterwards.
 */
#include "persistence/Utf16.h"

#include <cstdint>

namespace App::Legacy {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next code point of `text` from `i` (advanced past it); U+FFFD for a
// malformed sequence, which consumes one byte as the standard decoders do.
char32_t NextCodePoint(std::string_view text, size_t& i)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data()) + i;
    if (s[0] < 0x80) {
        ++i;
        return s[0];
    }
    size_t length = 0;
    const char32_t cp = Utf16::DecodeSequence(s, text.size() - i, length);
    // Stepping one byte lets decoding pick up again at the next lead byte; a cut-off E2 82 gives
    // two U+FFFD.
    if (length == 0) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

} // namespace

char32_t Utf16::DecodeSequence(const unsigned char* s, size_t available, size_t& length) noexcept
{
    const unsigned lead = s[0];
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A lone continuation byte, 0x80 to 0xBF, ends up here, as does 0xF8 and above.
        length = 0;
        return 0;
    }
    // Has to come before the loop, which reads up to s[length - 1].
    if (length > available) {
        length = 0;
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((s[k] & 0xC0) != 0x80) {
            length = 0;
            return 0;
        }
        cp = cp << 6 | (s[k] & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, and are refused as
    // overlong. E2 82 AC gives 0x20AC and passes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        length = 0;
    return cp;
}

std::u16string Utf16::FromUtf8(std::string_view text)
{
    // Never more code units than bytes.
    std::u16string out(text.size(), u'\0');
    char16_t* end = out.data();
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
        if (cp < 0x10000) {
            *end++ = static_cast<char16_t>(cp);
        } else {
            *end++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *end++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view text)
{
    // At most three bytes per code unit (a pair of four bytes is two units).
    std::string out(text.size() * 3, '\0');
    char* end = out.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bound on i + 1 makes a high surrogate at the very end count as a lone one.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            end = Utf16::PutUtf8(end, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            end = Utf16::PutUtf8(end, kReplacement);
        } else {
            end = Utf16::PutUtf8(end, unit);
        }
    }
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

size_t Utf16::Length(std::string_view utf8)
{
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();)
        units += NextCodePoint(utf8, i) < 0x10000 ? 1 : 2;
    return units;
}

} // namespace App::Legacy
