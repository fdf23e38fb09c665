// Query-parameter encoding.
#include "online/UrlEncoding.h"

namespace App {

std::string UrlEncode(std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, so appending never reallocates.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, so that bytes above 0x7F shift to an index of 0 to 15: byte 0xC3 becomes
        // "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

} // namespace App
