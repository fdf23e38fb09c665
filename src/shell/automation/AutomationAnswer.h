// The answer lines of the automation protocol: one JSON object per command,
// `{"ok":true,...}` or `{"ok":false,"error":"..."}`, written on one line.
// Members keep the order they were added in, "ok" first.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace App {

using AutomationJson = nlohmann::ordered_json;

class AutomationAnswer {
public:
    AutomationAnswer() = delete;

    // {"ok":true} followed by the members of `fields` (an object, or null for none).
    [[nodiscard]] static AutomationJson Ok(const AutomationJson& fields = nullptr);
    [[nodiscard]] static AutomationJson Fail(std::string_view error, const AutomationJson& fields = nullptr);
    // One line, no newline; invalid UTF-8 in texts is replaced, never fatal.
    [[nodiscard]] static std::string ToLine(const AutomationJson& answer);
};

} // namespace App
