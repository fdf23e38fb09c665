// Reads the HTTP "date" header of a backend or connectivity-check answer
// (RFC 1123: "Wed, 23 Dec 2026 05:09:00 GMT") into an instant, with fixed
// English names whatever the device's language. Used by CommManager's clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace App {

class HttpDate {
public:
    HttpDate() = delete;

    // The instant, or nothing with the reason in `error` (when given).
    [[nodiscard]] static std::optional<std::chrono::sys_seconds> Parse(std::string_view text,
                                                                        std::string* error = nullptr);
    // Seconds to add to UTC for the device's local wall-clock time at `instant`.
    [[nodiscard]] static int64_t LocalOffsetSeconds(std::chrono::sys_seconds instant);
};

} // namespace App
