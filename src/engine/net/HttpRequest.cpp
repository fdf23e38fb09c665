// Request helpers.
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    // The size check must come first, as std::equal reads as many characters from b as a has. The
    // casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

const char* ToString(HttpMethod method) noexcept
{
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

// Overwrites the first header whose name matches without case, keeping its place and spelling:
// setting "Content-Type" over "content-type" leaves one entry. Returns the request for chaining.
HttpRequest& HttpRequest::SetHeader(std::string name, std::string value)
{
    for (auto& [existing, existingValue] : headers) {
        if (SameName(existing, name)) {
            existingValue = std::move(value);
            return *this;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

} // namespace engine
