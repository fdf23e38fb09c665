#include "persistence/ExtendedPrefs.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/Utf16.h"
#include "persistence/ValueText.h"
#include "shell/Debug.h"

#include <set>

namespace App::Legacy {

namespace {

// A damaged entry is read again on every frame by some callers: say so once per key.
void WarnOnce(std::string_view method, std::string_view key, std::string_view problem)
{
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
    for (size_t i = 0, k = 0; i < text.size(); ++i, k = k + 1 == pad.size() ? 0 : k + 1)
        text[i] = static_cast<char16_t>(text[i] ^ pad[k]);
    return text;
}

std::string ExtendedPrefs::EncryptValue(std::string_view key, std::string_view value)
{
    std::string plain;
    plain.reserve(key.size() + value.size());
    plain += key;
    plain += value;
    return EncryptXOR(Utf16::FromUtf8(plain));
}

std::optional<std::string> ExtendedPrefs::DecryptValue(std::string_view key, std::string_view sealedValue)
{
    std::optional<std::u16string> text = DecryptXOR(sealedValue);
    if (!text)
        return std::nullopt;
    // The prefix is the key's own text; it is dropped without being compared.
    const size_t keyLength = Utf16::Length(key);
    if (text->size() < keyLength)
        return std::nullopt;
    return Utf16::ToUtf8(std::u16string_view(*text).substr(keyLength));
}

std::optional<std::string> ExtendedPrefs::ReadValueText(std::string_view method, std::string_view key)
{
    std::optional<std::string> sealed = engine::PlayerPrefs::TryGetString(GenKey(key));
    if (!sealed)
        return std::nullopt;
    std::optional<std::string> value = DecryptValue(key, *sealed);
    if (!value)
        WarnOnce(method, key, "is not a sealed value");
    return value;
}

bool ExtendedPrefs::SetString(std::string_view key, std::string_view value)
{
    return engine::PlayerPrefs::SetString(GenKey(key), EncryptValue(key, value));
}

void ExtendedPrefs::SetInt(std::string_view key, int32_t value)
{
    SetString(key, ValueText::FromInt(value));
}

void ExtendedPrefs::SetFloat(std::string_view key, float value)
{
    SetString(key, ValueText::FromFloat(value));
}

std::string ExtendedPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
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
    return engine::PlayerPrefs::HasKey(GenKey(key));
}

void ExtendedPrefs::DeleteKey(std::string_view key)
{
    engine::PlayerPrefs::DeleteKey(GenKey(key));
}

} // namespace App::Legacy
