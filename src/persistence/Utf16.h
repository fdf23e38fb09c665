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
};

} // namespace App::Legacy
