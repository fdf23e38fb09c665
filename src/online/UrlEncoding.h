// Percent-encoding of a query parameter value (RFC 3986 unreserved characters
// stay, every other byte becomes %XX), so no text can change a URL's shape.
#pragma once

#include <string>
#include <string_view>

namespace App {

[[nodiscard]] std::string UrlEncode(std::string_view text);

} // namespace App
