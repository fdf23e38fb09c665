// The text forms of stored values, shared by the protected store and the data
// fields: integers in plain decimal, floats in the general form with up to 7
// significant digits ("0.1", "1234567", "1.234568E+07", "1E-05"), booleans as
// "True"/"False". The parsers accept surrounding white space and a sign, and
// refuse anything else (an out-of-range number too).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace App::Legacy {

class ValueText {
public:
    ValueText() = delete;

    [[nodiscard]] static std::string FromInt(int32_t value);
    [[nodiscard]] static std::string FromFloat(float value);
    [[nodiscard]] static std::string FromBool(bool value);

    [[nodiscard]] static std::optional<int32_t> ParseInt(std::string_view text);
    // Decimal with optional fraction and exponent; also "Infinity", "-Infinity"
    // and "NaN", the forms FromFloat writes for those.
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);
    // "true" or "false" in any letter case; "1" and "0" are not booleans.
    [[nodiscard]] static std::optional<bool> ParseBool(std::string_view text);

    // ASCII letters compared without their case ("GMT" and "gmt").
    [[nodiscard]] static bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;
};

} // namespace App::Legacy
