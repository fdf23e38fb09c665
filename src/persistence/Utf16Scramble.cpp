// Why the bytes can be worked on in place of the code units: every pad unit
// is ASCII, so the XOR only touches a unit's low seven bits. An ASCII
// character stays ASCII, a unit keeps its UTF-8 length, and a surrogate pair
// stays a pair, so each well-formed sequence maps to one of the same length.
// Malformed bytes (U+FFFD in UTF-16) go through the converters themselves.
#include "persistence/Utf16Scramble.h"

#include "persistence/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace App::Legacy {

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

} // namespace

Utf16Scramble::Utf16Scramble(std::u16string_view pad) : _pad(pad)
{
    _fast = pad.size() >= 8 && pad.size() <= MAX_FAST_PAD &&
            std::all_of(pad.begin(), pad.end(), [](char16_t unit) { return unit < 0x80; });
    if (!_fast)
        return;
    for (size_t i = 0; i < pad.size() + 8; ++i)
        _padBytes[i] = static_cast<char>(pad[i % pad.size()]);
}

void Utf16Scramble::Append(std::string_view utf8, std::string& out)
{
    if (_pad.empty()) {
        // Nothing to XOR with: the units pass as they are.
        std::u16string units = Utf16::FromUtf8(utf8);
        const size_t drop = std::min(_skip, units.size());
        _skip -= drop;
        out += Utf16::ToUtf8(std::u16string_view(units).substr(drop));
        return;
    }
    const size_t done = _fast ? AppendWellFormed(utf8, out) : 0;
    if (done < utf8.size())
        AppendAnyBytes(utf8.substr(done), out);
}

size_t Utf16Scramble::ScrambleWellFormed(const char* from, size_t n, char*& dst) noexcept
{
    // Every write ends at or before the end of what has been read, so `dst`
    // may be `from` itself. The state lives in locals here: the compiler must
    // assume any byte written through `out` could change a member.
    const auto* src = reinterpret_cast<const unsigned char*>(from);
    const char16_t* pad = _pad.data();
    const size_t padLength = _pad.size();
    const char* padBytes = _padBytes.data();
    size_t at = _at;
    size_t skip = _skip;
    char* out = dst;
    const auto nextPadUnit = [&]() noexcept {
        const char16_t unit = pad[at];
        at = at + 1 == padLength ? 0 : at + 1;
        return unit;
    };
    size_t i = 0;
    while (i < n) {
        if (skip == 0) {
            // Eight ASCII characters at a time.
            while (i + 8 <= n) {
                uint64_t word;
                std::memcpy(&word, src + i, 8);
                if (word & kHighBits)
                    break;
                uint64_t padWord;
                std::memcpy(&padWord, padBytes + at, 8);
                word ^= padWord;
                std::memcpy(out, &word, 8);
                out += 8;
                i += 8;
                at += 8;
                if (at >= padLength)
                    at -= padLength;
            }
            if (i >= n)
                break;
        }
        const unsigned char lead = src[i];
        if (lead < 0x80) {
            const char16_t unit = static_cast<char16_t>(lead ^ nextPadUnit());
            if (skip > 0)
                --skip;
            else
                *out++ = static_cast<char>(unit);
            ++i;
            continue;
        }
        size_t length = 0;
        const char32_t cp = Utf16::DecodeSequence(src + i, n - i, length);
        if (length == 0)
            break;
        if (cp < 0x10000) {
            const char32_t unit = cp ^ nextPadUnit();
            if (skip > 0)
                --skip;
            else
                out = Utf16::PutUtf8(out, unit);
        } else {
            const char32_t high = (0xD800 + ((cp - 0x10000) >> 10)) ^ nextPadUnit();
            const char32_t low = (0xDC00 + ((cp - 0x10000) & 0x3FF)) ^ nextPadUnit();
            if (skip >= 2) {
                skip -= 2;
            } else if (skip == 1) {
                skip = 0;
                out = Utf16::PutUtf8(out, 0xFFFD);
            } else {
                out = Utf16::PutUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
            }
        }
        i += length;
    }
    _at = at;
    _skip = skip;
    dst = out;
    return i;
}

size_t Utf16Scramble::AppendWellFormed(std::string_view utf8, std::string& out)
{
    // A well-formed text never grows: room for all of it, cut to size at the end.
    const size_t start = out.size();
    out.resize(start + utf8.size());
    char* dst = out.data() + start;
    const size_t done = ScrambleWellFormed(utf8.data(), utf8.size(), dst);
    out.resize(static_cast<size_t>(dst - out.data()));
    return done;
}

void Utf16Scramble::ApplyInPlace(std::string& text)
{
    if (!_fast) {
        std::string out;
        Append(text, out);
        text = std::move(out);
        return;
    }
    char* dst = text.data();
    const size_t done = ScrambleWellFormed(text.data(), text.size(), dst);
    const size_t written = static_cast<size_t>(dst - text.data());
    if (done == text.size()) {
        text.resize(written);
        return;
    }
    // The bytes from `done` on are untouched: the rest goes the slow way.
    const std::string rest = text.substr(done);
    text.resize(written);
    AppendAnyBytes(rest, text);
}

void Utf16Scramble::AppendAnyBytes(std::string_view utf8, std::string& out)
{
    // Only broken text comes here: the plain conversions, whose handling of
    // malformed bytes is the stored form's.
    std::u16string units = Utf16::FromUtf8(utf8);
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(unit ^ NextPadUnit());
    const size_t drop = std::min(_skip, units.size());
    _skip -= drop;
    out += Utf16::ToUtf8(std::u16string_view(units).substr(drop));
}

} // namespace App::Legacy
