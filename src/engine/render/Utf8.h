// UTF-8 to code points for text layout. Malformed bytes become U+FFFD
// rather than stopping the text: labels come from data files and users.
#pragma once

#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
