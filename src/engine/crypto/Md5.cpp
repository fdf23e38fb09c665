#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {

namespace {

// Fetching the algorithm and making a context cost more than hashing a short
// key, and every preference read hashes one: keep both.
struct Md5Context {
    EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Md5Context()
    {
        EVP_MD_CTX_free(ctx);
        EVP_MD_free(md);
    }
};

} // namespace

std::string Md5::HexDigest(std::string_view bytes)
{
    static thread_local Md5Context context;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context.md || !context.ctx || EVP_DigestInit_ex(context.ctx, context.md, nullptr) != 1 ||
        EVP_DigestUpdate(context.ctx, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.ctx, digest, &length) != 1)
        return {};

    static constexpr char hex[] = "0123456789abcdef";
    std::string text(static_cast<size_t>(length) * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 0x0f];
    }
    return text;
}

} // namespace engine
