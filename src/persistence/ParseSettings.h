// The game's own backend endpoint: base address, application id and REST key.
// Build settings (AppSettings), read when a request is made.
#pragma once

#include <string>

namespace App {

class ParseSettings {
public:
    ParseSettings() = delete;

    // Ends in "/parse/".
    [[nodiscard]] static const std::string& URL_SINGLE();
    [[nodiscard]] static const std::string& ID_SINGLE();
    // Never log this.
    [[nodiscard]] static const std::string& REST_API_KEY_SINGLE();
};

} // namespace App
