// Escaping and growth.
#include "tournaments/JsonWriter.h"

#include <algorithm>

namespace App {

void JsonWriter::Grow(size_t n)
{
    // All the room reserved ahead first, then doubling: a save grows its
    // buffer a handful of times at most.
    _out.resize(std::max({_out.capacity(), _out.size() * 2, _used + n + 4096}));
}

void JsonWriter::String(std::string_view value)
{
    static constexpr char hex[] = "0123456789abcdef";
    // Room for the plain case: the value and its quotes.
    char* p = Separate(Room(value.size() + 2));
    *p++ = '"';
    size_t plain = 0; // start of the run of characters that need no escape
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const auto u = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && u >= 0x20)
            continue;
        std::memcpy(p, value.data() + plain, i - plain);
        p += i - plain;
        plain = i + 1;
        // An escape takes up to six bytes for one: room for it and the rest.
        Commit(p);
        p = Room(6 + (value.size() - plain) + 1);
        if (u < 0x20) {
            std::memcpy(p, "\\u00", 4);
            p[4] = hex[u >> 4];
            p[5] = hex[u & 0xF];
            p += 6;
        } else {
            p[0] = '\\';
            p[1] = c;
            p += 2;
        }
    }
    std::memcpy(p, value.data() + plain, value.size() - plain);
    p += value.size() - plain;
    *p++ = '"';
    Commit(p);
    _needComma = true;
}

} // namespace App
