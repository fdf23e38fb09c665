// Response helpers.
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        // The sizes must match first, since this std::equal takes no end for `name` and would read
        // past a shorter one.
        if (key.size() == name.size()
            && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                   // std::tolower is undefined for negative values, which a plain char above 127
                   // can be.
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               }))
            return value;
    }
    return std::nullopt;
}

} // namespace engine
