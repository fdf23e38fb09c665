/*
 * Translates keys and values into their stored form on the way to PlayerPrefs and back again on
 * the way out. A write passes from the typed setters through SetString, where GenKey names the
 * entry and EncryptValue seals the key's text together with the value. A read passes from the
 * typed getters through ReadValueText to DecryptValue, which skips the key's part and keeps the
 * rest. Both directions share the pad from getEncryptedKey and must start it at the first
 * character of the key, or the units no longer line up.
 */
#include "persistence/ExtendedPrefs.h"

#include "base/Debug.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/Utf16.h"
#include "persistence/Utf16Scramble.h"
#include "persistence/ValueText.h"

#include <algorithm>
#include <set>

namespace App::Legacy {

namespace {

// A damaged entry is read again on every frame by some callers: say so once per key.
void WarnOnce(std::string_view method, std::string_view key, std::string_view problem)
{
    // Shared by the getters and indexed by the key alone, so after one warning a different problem
    // or method on the same key stays silent until the process ends. The transparent std::less<>
    // lets find() take the view without building a string.
    static std::set<std::string, std::less<>> warned;
    if (warned.find(key) != warned.end())
        return;
    warned.emplace(key);
    Debug::LogWarning("[ExtendedPrefs] [" + std::string(method) + "] The entry of '" + std::string(key) + "' " +
                      std::string(problem) + "; the default is used");
}

} // namespace

const std::u16string& ExtendedPrefs::getEncryptedKey()
{
    // Ten parts of five characters give 50 units, the value of PAD_LENGTH. The order of the parts
    // matters as much as their text, because unit i of the input meets unit i mod 50 of the pad.
    static const std::u16string encryptedKey = [] {
        std::u16string pad;
        for (std::string_view part : keys)
            for (char c : part.substr(0, 5))
                pad += static_cast<char16_t>(static_cast<unsigned char>(c));
        return pad;
    }();
    return encryptedKey;
}

std::string ExtendedPrefs::GenMD5(std::string_view text)
{
    return engine::Md5::HexDigest(text);
}

std::string ExtendedPrefs::GenKey(std::string_view key)
{
    return GenMD5(key);
}

std::string ExtendedPrefs::Base64Encode(std::string_view text)
{
    return engine::Base64::Encode(text);
}

std::optional<std::string> ExtendedPrefs::Base64Decode(std::string_view base64)
{
    return engine::Base64::Decode(base64);
}

std::string ExtendedPrefs::EncryptXOR(std::u16string_view plainText)
{
    const std::u16string& pad = getEncryptedKey();
    // The pad restarts after its last unit: with 50 units, position 49 uses pad[49] and position
    // 50 uses pad[0] again.
    std::u16string scrambled(plainText);
    // A running pad index: a division per character showed in saves of whole leagues.
    for (size_t i = 0, k = 0; i < scrambled.size(); ++i, k = k + 1 == pad.size() ? 0 : k + 1)
        scrambled[i] = static_cast<char16_t>(scrambled[i] ^ pad[k]);
    return Base64Encode(Utf16::ToUtf8(scrambled));
}

std::optional<std::u16string> ExtendedPrefs::DecryptXOR(std::string_view base64Cipher)
{
    std::optional<std::string> bytes = Base64Decode(base64Cipher);
    if (!bytes)
        return std::nullopt;
    const std::u16string& pad = getEncryptedKey();
    std::u16string text = Utf16::FromUtf8(*bytes);
    // XOR undoes itself, so the same walk over the pad from the same start restores the text.
    for (size_t i = 0, k = 0; i < text.size(); ++i, k = k + 1 == pad.size() ? 0 : k + 1)
        text[i] = static_cast<char16_t>(text[i] ^ pad[k]);
    return text;
}

std::string ExtendedPrefs::EncryptValue(std::string_view key, std::string_view value)
{
    Utf16Scramble scramble(getEncryptedKey());
    std::string bytes;
    // The key and the value scramble as one text. A key that ends in plain
    // ASCII cannot run into the value, so the value (a whole saved league)
    // need not be copied behind it first.
    const std::string_view tail = key.substr(key.size() < 3 ? 0 : key.size() - 3);
    // Three bytes are enough to look at: a UTF-8 sequence has at most four, so one left unfinished
    // at the end of the key has its first byte among the last three. A shorter key is checked
    // whole, and an empty key passes and takes this branch.
    if (std::all_of(tail.begin(), tail.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        bytes.reserve(key.size() + value.size());
        scramble.Append(key, bytes);
        scramble.Append(value, bytes);
    } else {
        // Joined first, so that bytes on both sides of the border are decoded together as they
        // would be in one text.
        std::string plain;
        plain.reserve(key.size() + value.size());
        plain += key;
        plain += value;
        scramble.Append(plain, bytes);
    }
    return Base64Encode(bytes);
}

std::optional<std::string> ExtendedPrefs::DecryptValue(std::string_view key, std::string_view sealedValue)
{
    std::optional<std::string> value = Base64Decode(sealedValue);
    if (!value)
        return std::nullopt;
    // The prefix is the key's own text; it is dropped without being compared.
    Utf16Scramble scramble(getEncryptedKey());
    // Counted in UTF-16 units, not bytes, since the pad advances by unit: "é" is two bytes in
    // UTF-8 but one unit here.
    scramble.Skip(Utf16::Length(key));
    scramble.ApplyInPlace(*value);
    // Some of the key's length was not covered, so the text is too short. With a key of 12 units,
    // a text of 9 fails here, while a text of exactly 12 gives an empty value, which is valid.
    if (scramble.SkipLeft() > 0)
        return std::nullopt;
    return value;
}

std::optional<std::string> ExtendedPrefs::ReadValueText(std::string_view method, std::string_view key)
{
    // Stays empty unless the callback runs and unseals the entry. That separates a read the store
    // could not serve, which returns quietly, from an entry that is there but damaged, which is
    // warned about.
    std::optional<std::string> value;
    // Unsealed from the store's own copy: a saved league is 200 KB.
    if (!engine::PlayerPrefs::ReadString(GenKey(key), [&](std::string_view sealed) { value = DecryptValue(key, sealed); }))
        return std::nullopt;
    if (!value)
        WarnOnce(method, key, "is not a sealed value");
    return value;
}

bool ExtendedPrefs::SetString(std::string_view key, std::string_view value)
{
    return engine::PlayerPrefs::SetStringMoved(GenKey(key), EncryptValue(key, value));
}

bool ExtendedPrefs::SetInt(std::string_view key, int32_t value)
{
    // Numbers share the text form, so GetString on this key returns the digits, and GetInt can
    // read "42" written by SetString.
    return SetString(key, ValueText::FromInt(value));
}

bool ExtendedPrefs::SetFloat(std::string_view key, float value)
{
    return SetString(key, ValueText::FromFloat(value));
}

std::string ExtendedPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    // A stored empty string counts as a value and is returned; the default is only for a missing
    // or damaged entry.
    if (std::optional<std::string> value = ReadValueText("GetString", key))
        return *std::move(value);
    return std::string(defaultValue);
}

int32_t ExtendedPrefs::GetInt(std::string_view key, int32_t defaultValue)
{
    const std::optional<std::string> text = ReadValueText("GetInt", key);
    if (!text)
        return defaultValue;
    if (std::optional<int32_t> value = ValueText::ParseInt(*text))
        return *value;
    WarnOnce("GetInt", key, "holds no integer");
    return defaultValue;
}

float ExtendedPrefs::GetFloat(std::string_view key, float defaultValue)
{
    const std::optional<std::string> text = ReadValueText("GetFloat", key);
    if (!text)
        return defaultValue;
    if (std::optional<float> value = ValueText::ParseFloat(*text))
        return *value;
    WarnOnce("GetFloat", key, "holds no number");
    return defaultValue;
}

bool ExtendedPrefs::HasKey(std::string_view key)
{
    // Looks for the entry's name without unsealing it, so this can be true for a damaged entry
    // whose getters return the default.
    return engine::PlayerPrefs::HasKey(GenKey(key));
}

bool ExtendedPrefs::DeleteKey(std::string_view key)
{
    return engine::PlayerPrefs::DeleteKey(GenKey(key));
}

} // namespace App::Legacy
