// The protected store's XOR of UTF-16 code units with a repeating pad, worked
// on UTF-8 text directly: the same bytes as converting to UTF-16, XORing each
// unit and converting back, in one pass and without the UTF-16 copies (a
// saved league is 200 KB). Used by ExtendedPrefs to seal and unseal values.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace App::Legacy {

class Utf16Scramble {
public:
    explicit Utf16Scramble(std::u16string_view pad);

    // Appends the scrambled form of `utf8` to `out`. The pad runs on across
    // calls, so text given in pieces scrambles as one text as long as no
    // piece ends inside a UTF-8 sequence.
    void Append(std::string_view utf8, std::string& out);
    // Replaces `text` with its scrambled form, in its own buffer (a whole
    // saved league needs no second copy).
    void ApplyInPlace(std::string& text);
    // Leaves the next `units` code units out of what Append writes (half of
    // a surrogate pair left over becomes U+FFFD, as the UTF-8 form of a lone
    // surrogate does).
    void Skip(size_t units) noexcept { _skip += units; }
    // Code units still to be left out: more than zero when the text was shorter.
    [[nodiscard]] size_t SkipLeft() const noexcept { return _skip; }

private:
    // Up to the first malformed sequence; returns the bytes consumed.
    size_t AppendWellFormed(std::string_view utf8, std::string& out);
    // The same from `from` to `dst` (which may be `from`), advancing `dst`.
    size_t ScrambleWellFormed(const char* from, size_t n, char*& dst) noexcept;
    void AppendAnyBytes(std::string_view utf8, std::string& out);
    [[nodiscard]] char16_t NextPadUnit() noexcept
    {
        const char16_t unit = _pad[_at];
        _at = _at + 1 == _pad.size() ? 0 : _at + 1;
        return unit;
    }

    std::u16string_view _pad;
    // The pad as bytes with its first eight repeated after its end, for eight
    // ASCII characters at a time; unused when the pad is not all ASCII or too long.
    static constexpr size_t MAX_FAST_PAD = 120;
    std::array<char, MAX_FAST_PAD + 8> _padBytes {};
    bool _fast = false;
    size_t _at = 0;
    size_t _skip = 0;
};

} // namespace App::Legacy
