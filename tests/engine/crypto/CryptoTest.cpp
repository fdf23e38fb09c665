// MD5 and Base64 against the published test vectors, and what Base64 refuses.
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

namespace {

using engine::Base64;
using engine::Md5;

TEST(Md5, KnownDigests)
{
    EXPECT_EQ(Md5::HexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5::HexDigest("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Md5::HexDigest("local_is_sound_on"), Md5::HexDigest("local_is_sound_on"));
}

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain);
    }
    std::string every;
    for (int i = 0; i < 256; ++i)
        every += static_cast<char>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(every)), every);
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar"); // white space is skipped
}

TEST(Base64, RefusesWhatIsNotBase64)
{
    for (const char* bad : {"Zm9", "Zg=", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!", "Zm-v", "Zg=a", "Zm9vYg==="}) {
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
    }
}

} // namespace
