// A small strict UTF-8 decoder (overlong forms and surrogates are refused).
#include "engine/render/Utf8.h"

namespace engine {

// Each lead byte gives the first bits of a code point, the number of continuation bytes to expect
// and the smallest value that length may encode. The inner loop then shifts in six bits per
// continuation byte, so E2 82 AC grows from 0x2 through 0x82 to 0x20AC.
std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    constexpr char32_t bad = 0xFFFD;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            minimum = 0x10000;
        } else {
            out.push_back(bad);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80, and becomes one
        // U+FFFD.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(bad);
            // A complete but refused sequence is skipped whole. A broken one gives up its lead
            // byte alone, so a valid character right after it is still decoded.
            i = ok ? j : i + 1;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

} // namespace engine
