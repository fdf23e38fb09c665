// MD5 digests, for names that must look scrambled (the preference store's
// keys), never for security. OpenSSL does the work inside Md5.cpp.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    Md5() = delete;

    // 32 lower-case hexadecimal digits of the digest of `bytes`.
    [[nodiscard]] static std::string HexDigest(std::string_view bytes);
};

} // namespace engine
