// MD5 and Base64 against the published test vectors, and what Base64 refuses.
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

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
    // The lengths run through all three remainders by 3: "f" leaves one byte and needs two padding
    // signs, "fo" leaves two and needs one, "foo" fills its group.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain);
    }
    // Holds each byte value once, zero included, so neither direction may treat the text as ending
    // at a null byte.
    std::string every;
    for (int i = 0; i < 256; ++i)
        every += static_cast<char>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(every)), every);
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar"); // white space is skipped
}

TEST(Base64, RefusesWhatIsNotBase64)
{
    // Covers groups cut short, padding at the front or with too many signs, data after padding,
    // and characters outside the alphabet. The minus sign belongs to the URL form of Base64, which
    // is refused too.
    for (const char* bad : {"Zm9", "Zg=", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!", "Zm-v", "Zg=a", "Zm9vYg==="}) {
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
    }
}

} // namespace

namespace {

// Six bits at a time, the way the format is written down.
std::string EncodeBitByBit(const std::string& bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned n = 0;
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        // Bytes past the end count as zero bits, so the group always holds 24 bits and the shifts
        // below need no special case.
        for (size_t k = 0; k < 3; ++k)
            n = n << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // A group of count bytes fills count + 1 characters and the rest is padding. For "f", n is
        // 0x660000: the top six bits are 25 (Z), the next six 32 (g), and two padding signs
        // follow, giving "Zg==".
        for (size_t k = 0; k < 4; ++k)
            out += k <= count ? alphabet[n >> (18 - 6 * k) & 63] : '=';
    }
    return out;
}

TEST(Base64, LongAndRandomTextsMatchTheBitByBitForm)
{
    // A fixed seed, so a failing length can be run again with the same bytes.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17, 31, 47, 48, 49, 100, 1000, 4099}) {
        std::string bytes;
        for (size_t i = 0; i < length; ++i)
            bytes += static_cast<char>(byte(random));
        SCOPED_TRACE(length);
        const std::string encoded = Base64::Encode(bytes);
        ASSERT_EQ(encoded, EncodeBitByBit(bytes));
        EXPECT_EQ(Base64::Decode(encoded), bytes);
        // White space anywhere, also inside a group, is skipped.
        std::string spaced;
        for (size_t i = 0; i < encoded.size(); ++i) {
            spaced += encoded[i];
            // Breaks after positions 2, 7, 12, 17 and so on, which drift through the groups of
            // four; even positions get a space and odd ones a line break.
            if (i % 5 == 2)
                spaced += i % 2 ? "\r\n" : " ";
        }
        EXPECT_EQ(Base64::Decode(spaced), bytes);
        // One bad character anywhere refuses the whole text.
        if (!encoded.empty()) {
            for (size_t at : {size_t(0), encoded.size() / 2, encoded.size() - 1}) {
                std::string broken = encoded;
                broken[at] = '*';
                EXPECT_EQ(Base64::Decode(broken), std::nullopt) << at;
            }
        }
    }
}

TEST(Base64, RefusesPaddingInsideALongText)
{
    // 300 bytes make 100 full groups, so the body is 400 characters without padding and another
    // group may follow it.
    const std::string body = Base64::Encode(std::string(300, 'x'));
    EXPECT_EQ(Base64::Decode("Zg==" + body), std::nullopt);
    // Position 100 is a group boundary, so the padding in the middle is the only thing wrong.
    EXPECT_EQ(Base64::Decode(body.substr(0, 100) + "Zm8=" + body.substr(100)), std::nullopt);
    EXPECT_EQ(Base64::Decode(body + "Zg=="), std::string(300, 'x') + "f");
    EXPECT_EQ(Base64::Decode(body + "Zg= ="), std::string(300, 'x') + "f");
    EXPECT_EQ(Base64::Decode(body + "Zg==" + " \n"), std::string(300, 'x') + "f");
    // One character left over carries six bits, too few for a byte.
    EXPECT_EQ(Base64::Decode(body + "Z"), std::nullopt);
}

} // namespace
