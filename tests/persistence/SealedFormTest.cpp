// Sealing and unsealing work on the UTF-8 bytes in one pass; here they are
// held against the form written out step by step (UTF-16 code units, the
// XOR with the pad, UTF-8, Base64) over texts of every shape, broken UTF-8
// included, so a stored value never changes by a byte.
#include "engine/crypto/Base64.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/Utf16.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using App::Legacy::ExtendedPrefs;
using App::Legacy::Utf16;
using engine::Base64;

// Builds a slow reference for ExtendedPrefs::EncryptValue and DecryptValue and requires equal
// results from both. XOR with the same pad undoes itself, so one scrambling helper serves the
// sealing and the unsealing reference. The key is sealed in front of the value and cut off again
// by its length. Three tests feed the comparison: chosen shapes, random mixtures of valid and
// broken pieces, and bytes that EncryptValue never produced.
std::u16string Scrambled(std::u16string units)
{
    const std::u16string& pad = ExtendedPrefs::getEncryptedKey();
    // The pad moves on by UTF-16 unit, so a character outside the BMP uses two places of it. With
    // 50 units in the pad, unit 50 meets pad[0] again. The pad is ASCII and changes only the low
    // seven bits, so a surrogate stays a surrogate.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(units[i] ^ pad[i % pad.size()]);
    return units;
}

// Key and value are joined before the conversion, so the key's length decides where in the pad the
// value starts: after "k" it starts at pad[1].
std::string StepByStepSeal(const std::string& key, const std::string& value)
{
    return Base64::Encode(Utf16::ToUtf8(Scrambled(Utf16::FromUtf8(key + value))));
}

std::optional<std::string> StepByStepUnseal(const std::string& key, const std::string& sealed)
{
    const std::optional<std::string> bytes = Base64::Decode(sealed);
    if (!bytes)
        return std::nullopt;
    const std::u16string units = Scrambled(Utf16::FromUtf8(*bytes));
    // Counted in UTF-16 units, not bytes, to match the units cut off below. The key's content is
    // not compared, only its length is used.
    const size_t keyUnits = Utf16::Length(key);
    // A text exactly as long as the key is valid and gives an empty value; only a shorter one
    // gives nothing.
    if (units.size() < keyUnits)
        return std::nullopt;
    return Utf16::ToUtf8(std::u16string_view(units).substr(keyUnits));
}

void ExpectSameAsStepByStep(const std::string& key, const std::string& value)
{
    const std::string sealed = ExtendedPrefs::EncryptValue(key, value);
    // ASSERT leaves only this helper, so the unsealing check is skipped when the sealed texts
    // already differ. Callers that want to stop have to ask HasFailure.
    ASSERT_EQ(sealed, StepByStepSeal(key, value));
    EXPECT_EQ(ExtendedPrefs::DecryptValue(key, sealed), StepByStepUnseal(key, sealed));
}

TEST(SealedForm, MatchesTheStepByStepFormForTextsOfEveryShape)
{
    const std::string ascii200 = [] {
        std::string s;
        for (int i = 0; i < 200; ++i)
            s += static_cast<char>(' ' + i % 95);
        return s;
    }();
    struct Case {
        const char* what;
        std::string key;
        std::string value;
    };
    // In "astral across the pad's end" 49 ASCII units come first, so the emoji's first half meets
    // pad[49], the last unit, and its second half pad[0]. The case with a NUL passes its length,
    // 5, because a plain literal would end at the NUL.
    const Case cases[] = {
        {"empty", "", ""},
        {"key only", "local_recent_goals", ""},
        {"short", "k", "v"},
        {"pad wraps", "local_key", ascii200},
        {"the pad itself", "", "einifglr7dya-(tv$nac!&#m9%ka47xsm=b08z$z)roda2d1!a"},
        {"two-byte", "k", "Größe, café, naïve, Ελλάδα, Россия"},
        {"three-byte", "k", "日本語のテキスト and more 日本"},
        {"astral", "k", "\xF0\x9F\x98\x80\xF0\x9D\x84\x9E x \xF4\x8F\xBF\xBF"},
        {"astral across the pad's end", "", ascii200.substr(0, 49) + "\xF0\x9F\x98\x80" + ascii200},
        {"key outside ASCII", "schlüssel_\xF0\x9F\x94\x91", "wert"},
        {"NUL and control bytes", "k", std::string("a\0b\x01\x7f", 5)},
        {"lone continuation byte", "k", "ab\x80 cd"},
        {"truncated sequences", "k", "\xE6\x97 x \xF0\x9F\x98 y \xC3"},
        {"overlong", "k", "\xC0\xAF and \xE0\x80\xAF"},
        {"encoded surrogate", "k", "\xED\xA0\x80\xED\xB0\x80 z"},
        {"beyond U+10FFFF", "k", "\xF4\x90\x80\x80 \xF8\x88\x80\x80\x80"},
        {"invalid byte in the key", "k\xFF", "value"},
        {"invalid byte late in a long text", "", ascii200 + ascii200 + "\xFE" + ascii200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameAsStepByStep(c.key, c.value);
    }
}

TEST(SealedForm, MatchesTheStepByStepFormForRandomTexts)
{
    // Pieces a text is made of: ASCII, every UTF-8 length, and raw bytes
    // that are no UTF-8.
    const std::vector<std::string> pieces = {
        "a", "Z", "{", "\"", "0123456789", " ", "é", "ß", "Ω", "€", "日", "\xEF\xBF\xBD",
        "\xF0\x9F\x98\x80", "\xF0\x90\x80\x80", "\x80", "\xC3", "\xE6\x97", "\xF0\x9F", "\xFF", "\xED\xA0\x80",
    };
    // A fixed seed makes the run repeatable with the same standard library, so a failing text
    // comes back.
    std::mt19937 random(20201);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 120);
    const auto text = [&] {
        std::string s;
        for (int n = length(random); n > 0; --n)
            s += pieces[pick(random)];
        return s;
    };
    for (int i = 0; i < 1500; ++i) {
        // Every third round uses a fixed key. The others cut a random text at 12 bytes, which can
        // split a UTF-8 sequence, so broken keys occur as well.
        const std::string key = i % 3 ? text().substr(0, 12) : "local_srr_saved_league_rr_1";
        const std::string value = text();
        SCOPED_TRACE(testing::PrintToString(key) + " " + testing::PrintToString(value));
        ExpectSameAsStepByStep(key, value);
        if (HasFailure())
            return;
    }
}

TEST(SealedForm, UnsealsForeignBytesAsTheStepByStepForm)
{
    // Sealed texts this game did not write: random bytes, and keys whose
    // length ends inside a surrogate pair of the unsealed text.
    std::mt19937 random(77);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 90);
    for (int i = 0; i < 1500; ++i) {
        std::string bytes;
        // Odd rounds take any byte. Even rounds set the top bit, so no byte is ASCII and the text
        // consists of lead, continuation and invalid bytes.
        for (int n = length(random); n > 0; --n)
            bytes += static_cast<char>(i % 2 ? byte(random) : 0x80 | byte(random));
        const std::string sealed = Base64::Encode(bytes);
        const std::string key(static_cast<size_t>(i % 7), 'k');
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(ExtendedPrefs::DecryptValue(key, sealed), StepByStepUnseal(key, sealed));
        if (HasFailure())
            return;
    }
    // Five units: 'a', the two halves of the emoji, 'b' and 'c'. The literal is split because "bc"
    // would otherwise be read as more hex digits of \x80.
    const std::string astral = ExtendedPrefs::EncryptValue("", "a\xF0\x9F\x98\x80" "bc");
    // Keys of 0 to 6 units move the cut through the whole text. Two units end between the halves
    // of the pair, five leave an empty value, and six are too many.
    for (const char* key : {"", "a", "ab", "abc", "abcd", "abcde", "abcdef"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ExtendedPrefs::DecryptValue(key, astral), StepByStepUnseal(key, astral));
    }
    EXPECT_EQ(ExtendedPrefs::DecryptValue("ab", astral), "\xEF\xBF\xBD" "bc"); // half a pair left: U+FFFD
    EXPECT_EQ(ExtendedPrefs::DecryptValue("abcdef", astral), std::nullopt);    // longer than the text
}

} // namespace
