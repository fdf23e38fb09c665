// The nesting limit for JSON from outside the game (backend answers,
// settings.json, saved tournaments, data and language files). The JSON
// library's dump, copy and comparison recurse once per level, so a text
// 100,000 levels deep would overflow the stack long after it was parsed:
// such a text is refused before it is parsed.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace App {

class JsonNesting {
public:
    JsonNesting() = delete;

    // Far deeper than any record of the game, far shallower than the stack.
    static constexpr int MAX_DEPTH = 64;

    // Whether no array or object in `text` is nested deeper than MAX_DEPTH.
    // One pass without recursion; brackets inside strings do not count.
    [[nodiscard]] static bool Within(std::string_view text) noexcept;

    // nlohmann's parse, refusing a text nested too deeply: both throw
    // std::exception with a message for the log.
    [[nodiscard]] static nlohmann::json Parse(std::string_view text);
    [[nodiscard]] static nlohmann::ordered_json ParseOrdered(std::string_view text);
};

} // namespace App
