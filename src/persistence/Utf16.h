// UTF-8 <-> UTF-16 code units, for the stored forms that work on UTF-16 code
// units (the preference scramble). Invalid input never fails: bad UTF-8 bytes
// and lone surrogates become U+FFFD, as the platform's own decoders do.
#pragma once

#include <string>
#include <string_view>

namespace App::Legacy {

class Utf16 {
public:
    Utf16() = delete;

    [[nodiscard]] static std::u16string FromUtf8(std::string_view text);
    [[nodiscard]] static std::string ToUtf8(std::u16string_view text);
    // Code units of `text` in UTF-16 (what the text's length is in the stored form).
    [[nodiscard]] static size_t Length(std::string_view utf8);

    // The code point of the multi-byte UTF-8 sequence at `s` (lead byte 0x80
    // or above, `available` bytes readable) and its length in bytes; length 0
    // when the sequence is malformed, truncated, overlong or a surrogate.
    [[nodiscard]] static char32_t DecodeSequence(const unsigned char* s, size_t available, size_t& length) noexcept;

    // Writes the UTF-8 form of `cp` at `out` and returns the end: the
    // conversions write into a buffer sized for the worst case (saves are
    // hundreds of kilobytes, and appending byte by byte was most of their cost).
    static char* PutUtf8(char* out, char32_t cp) noexcept
    {
        if (cp < 0x80) {
            *out++ = static_cast<char>(cp);
        } else if (cp < 0x800) {
            *out++ = static_cast<char>(0xC0 | cp >> 6);
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out++ = static_cast<char>(0xE0 | cp >> 12);
            *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | cp >> 18);
            *out++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
        return out;
    }
};

} // namespace App::Legacy
