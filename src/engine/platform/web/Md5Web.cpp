// MD5 from libmd: the browser build has no OpenSSL.
#include "engine/crypto/Md5.h"

#include <md5.h>

namespace engine {

std::string Md5::HexDigest(std::string_view bytes)
{
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);

    static constexpr char hex[] = "0123456789abcdef";
    std::string text(MD5_DIGEST_LENGTH * 2, '0');
    for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) {
        // High half first: 0xa7 gives 'a' at 2 * i, then '7'. The bytes are unsigned, so both
        // indexes stay within 0 to 15.
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 0x0f];
    }
    return text;
}

} // namespace engine
