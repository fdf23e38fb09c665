// The nesting check of outside JSON.
#include "base/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace App {

namespace {

void RefuseTooDeep(std::string_view text)
{
    if (!JsonNesting::Within(text))
        throw std::runtime_error("JSON nested deeper than " + std::to_string(JsonNesting::MAX_DEPTH)
                                 + " levels; refused");
}

} // namespace

bool JsonNesting::Within(std::string_view text) noexcept
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash at the very end moves `i` past the text, which just ends the loop.
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket is accepted and the 65th ends the scan at once.
            if (++depth > MAX_DEPTH)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test for `depth > 0` keeps stray closers from buying extra depth: from -2, 66
            // openings would still pass the limit of 64.
            --depth; // unbalanced text is the parser's to refuse
        }
    }
    return true;
}

nlohmann::json JsonNesting::Parse(std::string_view text)
{
    // This has to come before the parse, so that no deeply nested value is ever built.
    RefuseTooDeep(text);
    return nlohmann::json::parse(text);
}

nlohmann::ordered_json JsonNesting::ParseOrdered(std::string_view text)
{
    RefuseTooDeep(text);
    return nlohmann::ordered_json::parse(text);
}

} // namespace App
