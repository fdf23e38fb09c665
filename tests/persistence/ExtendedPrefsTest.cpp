// The protected store: its stored form (fixed vectors, so a change that would
// make existing saves unreadable fails here), round trips of every kind, and
// the default for whatever cannot be read.
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/ExtendedPrefs.h"
#include "support/LogCapture.h"
#include "support/PrefsSandbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using App::Legacy::ExtendedPrefs;
using engine::PlayerPrefs;
using testing_support::LogCapture;
using testing_support::PrefsSandbox;

TEST(ExtendedPrefs, PadIsTheFirstFiveCharactersOfEachConstant)
{
    const std::u16string& pad = ExtendedPrefs::getEncryptedKey();
    EXPECT_EQ(pad, u"einifglr7dya-(tv$nac!&#m9%ka47xsm=b08z$z)roda2d1!a");
    EXPECT_EQ(&pad, &ExtendedPrefs::getEncryptedKey());
}

// Computed outside this code base from the documented form.
TEST(ExtendedPrefs, StoredFormMatchesKnownEntries)
{
    PrefsSandbox sandbox;
    struct Entry {
        const char* key;
        const char* value;
        const char* storageKey;
        const char* sealed;
    };
    const Entry entries[] = {
        {"local_recent_goals", "00000", "eeede03b3fdcc27da6aba69adf3147f2", "CQYNCAo4HhdUARcVck8bF0gdUVMRFhM="},
        {"user_single_coin", "250", "03075af6b77e2a8407d954a16ff4793b", "EBoLGzkUBRxQCBw+TkcdGBZbUQ=="},
        {"local_picked_language_type", "English", "0c62dd192ceb4ed1ff1fbc69c7db6827",
         "CQYNCAo4HBtUDxwFckQVGEMbAAREeVcUSUAuD1NbEQAF"},
        {"k", "Größe \xF0\x9F\x98\x80", "8ce4b16b22b58894aa86c421e8759df3", "Di4cwp/CuQJM8KO4tw=="},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.key);
        ExtendedPrefs::SetString(e.key, e.value);
        EXPECT_EQ(ExtendedPrefs::GenKey(e.key), e.storageKey);
        EXPECT_EQ(PlayerPrefs::TryGetString(e.storageKey), e.sealed);
        EXPECT_EQ(ExtendedPrefs::GetString(e.key), e.value);
    }
    EXPECT_EQ(PlayerPrefs::Keys().size(), std::size(entries)); // nothing stored under the plain keys
}

TEST(ExtendedPrefs, TextsRoundTripUnchanged)
{
    PrefsSandbox sandbox;
    std::string longText(180, 'z');
    longText.append("\xF0\x9F\x8F\x86");
    const std::string texts[] = {
        "",
        "plain",
        "Größe, café, naïve",
        "日本語のテキスト",
        "astral \xF0\x9F\x98\x80 and \xF0\x9D\x84\x9E",
        longText, // longer than the pad, several wraps
        "einifglr7d",                               // the pad itself: XOR gives zero code units
        "{\"TA\":[1,2],\"IsQ\":true}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExtendedPrefs::SetString("text", text);
        EXPECT_TRUE(ExtendedPrefs::HasKey("text"));
        EXPECT_EQ(ExtendedPrefs::GetString("text", "default"), text);
    }
    // A key outside ASCII seals and unseals the same way.
    ExtendedPrefs::SetString("schlüssel_\xF0\x9F\x94\x91", "wert");
    EXPECT_EQ(ExtendedPrefs::GetString("schlüssel_\xF0\x9F\x94\x91"), "wert");
}

TEST(ExtendedPrefs, NumbersRoundTripThroughTheirTexts)
{
    PrefsSandbox sandbox;
    for (int32_t n : {0, 42, -7, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        ExtendedPrefs::SetInt("n", n);
        EXPECT_EQ(ExtendedPrefs::GetInt("n", 99), n);
    }
    ExtendedPrefs::SetInt("n", 42);
    EXPECT_EQ(ExtendedPrefs::GetString("n"), "42");

    const std::pair<float, const char*> floats[] = {
        {1.0f, "1"}, {0.1f, "0.1"}, {1e-05f, "1E-05"}, {-2.5f, "-2.5"}, {123456789.0f, "1.234568E+08"},
    };
    for (const auto& [x, text] : floats) {
        ExtendedPrefs::SetFloat("x", x);
        EXPECT_EQ(ExtendedPrefs::GetString("x"), text);
        EXPECT_FLOAT_EQ(ExtendedPrefs::GetFloat("x", -1.0f), std::stof(text));
    }
    // Seven significant digits: not always bit-exact.
    ExtendedPrefs::SetFloat("x", 0.123456789f);
    EXPECT_EQ(ExtendedPrefs::GetFloat("x"), 0.1234568f);

    // One kind written, another read, where the text converts.
    ExtendedPrefs::SetString("s", " -12 ");
    EXPECT_EQ(ExtendedPrefs::GetInt("s"), -12);
    EXPECT_EQ(ExtendedPrefs::GetFloat("s"), -12.0f);
    ExtendedPrefs::SetInt("i", 7);
    EXPECT_EQ(ExtendedPrefs::GetFloat("i"), 7.0f);
}

TEST(ExtendedPrefs, WhatCannotBeReadGivesTheDefault)
{
    PrefsSandbox sandbox;
    LogCapture log;
    // Nothing stored.
    EXPECT_EQ(ExtendedPrefs::GetString("none", "d"), "d");
    EXPECT_EQ(ExtendedPrefs::GetInt("none", 5), 5);
    EXPECT_EQ(ExtendedPrefs::GetFloat("none", 1.5f), 1.5f);
    EXPECT_FALSE(ExtendedPrefs::HasKey("none"));

    // Numbers that do not parse.
    for (const char* text : {"12.5", "abc", "", "99999999999", "1e40"}) {
        SCOPED_TRACE(text);
        ExtendedPrefs::SetString("num", text);
        EXPECT_EQ(ExtendedPrefs::GetInt("num", 3), 3);
    }
    ExtendedPrefs::SetString("num", "abc");
    EXPECT_EQ(ExtendedPrefs::GetFloat("num", 2.5f), 2.5f);

    // Raw entries that are no sealed value.
    const std::string badKey = "bad_entry";
    const std::pair<const char*, std::string> raw[] = {
        {"not Base64", "this is not base64!"},
        {"wrong length", "Zm9vYmFy="},
        {"shorter than the key", ExtendedPrefs::EncryptXOR(u"bad")},
        {"empty", ""},
    };
    for (const auto& [what, stored] : raw) {
        SCOPED_TRACE(what);
        PlayerPrefs::SetString(ExtendedPrefs::GenKey(badKey), stored);
        EXPECT_TRUE(ExtendedPrefs::HasKey(badKey));
        EXPECT_EQ(ExtendedPrefs::GetString(badKey, "d"), "d");
        EXPECT_EQ(ExtendedPrefs::GetInt(badKey, 4), 4);
        EXPECT_EQ(ExtendedPrefs::GetFloat(badKey, 0.5f), 0.5f);
        EXPECT_EQ(PlayerPrefs::TryGetString(ExtendedPrefs::GenKey(badKey)), stored); // left as it was
    }
    EXPECT_EQ(log.Count("[ExtendedPrefs] [GetString] The entry of 'bad_entry' is not a sealed value"), 1);
}

TEST(ExtendedPrefs, AForeignEntryNeverBreaksAReader)
{
    PrefsSandbox sandbox;
    LogCapture log;
    // Sealed with another pad: unseals to some text, which is no number.
    PlayerPrefs::SetString(ExtendedPrefs::GenKey("coins"), "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGw==");
    EXPECT_EQ(ExtendedPrefs::GetInt("coins", 10), 10);
    EXPECT_EQ(ExtendedPrefs::GetFloat("coins", 1.0f), 1.0f);
    (void)ExtendedPrefs::GetString("coins");
    ExtendedPrefs::SetInt("coins", 30); // and it is simply overwritten
    EXPECT_EQ(ExtendedPrefs::GetInt("coins", 10), 30);
}

TEST(ExtendedPrefs, DeleteKeyRemovesTheEntry)
{
    PrefsSandbox sandbox;
    ExtendedPrefs::SetInt("gone", 1);
    ExtendedPrefs::SetInt("kept", 2);
    ExtendedPrefs::DeleteKey("gone");
    EXPECT_FALSE(ExtendedPrefs::HasKey("gone"));
    EXPECT_EQ(ExtendedPrefs::GetInt("gone", -1), -1);
    EXPECT_EQ(ExtendedPrefs::GetString("gone", "d"), "d");
    EXPECT_EQ(ExtendedPrefs::GetInt("kept"), 2);
}

} // namespace
