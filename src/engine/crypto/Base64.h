// Base64 with the standard alphabet and "=" padding. Decoding is strict about
// what it accepts (white space aside), so a damaged text is refused rather
// than read as something else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    Base64() = delete;

    [[nodiscard]] static std::string Encode(std::string_view bytes);
    // Nothing when `text` is not Base64: a character outside the alphabet, a
    // length (without white space) that is not a multiple of 4, or padding
    // anywhere but the end.
    [[nodiscard]] static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine
