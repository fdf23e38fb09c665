// Escaping and growth.
#include "tournaments/JsonWriter.h"

#include "tournaments/JsonPlainRun.h"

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
    while (true) {
        const size_t stop = JsonPlainRun::End(value, plain);
        if (stop > plain) {
            std::memcpy(p, value.data() + plain, stop - plain);
            p += stop - plain;
        }
        if (stop == value.size())
            break;
        const char c = value[stop];
        const auto u = static_cast<unsigned char>(c);
        plain = stop + 1;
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
    *p++ = '"';
    Commit(p);
    _needComma = true;
}

} // namespace App
