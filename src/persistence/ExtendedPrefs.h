// The protected preference store: the only game code that touches the
// engine's PlayerPrefs. Keys are stored as their MD5 digest; values as Base64
// of the UTF-8 of (key + value text) with each UTF-16 code unit XORed with a
// fixed 50-character pad. Nothing here fails loudly: an entry that cannot be
// read gives the caller's default. Static; main thread only.
#pragma once

#include "engine/prefs/PlayerPrefs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace App::Legacy {

class ExtendedPrefs {
public:
    ExtendedPrefs() = delete;

    // Keeps the writes made during its life as one: after a kill, all of them
    // are in the store or none is.
    using Batch = engine::PlayerPrefs::Batch;

    // False when the store refused the write (it logs why).
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int32_t value);
    static bool SetFloat(std::string_view key, float value);

    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    [[nodiscard]] static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    [[nodiscard]] static bool HasKey(std::string_view key);
    // False when the store refused the removal (it logs why).
    static bool DeleteKey(std::string_view key);

    // The steps of the stored form, public so the form itself can be tested.
    [[nodiscard]] static std::string GenKey(std::string_view key);
    [[nodiscard]] static std::string GenMD5(std::string_view text);
    [[nodiscard]] static std::string EncryptValue(std::string_view key, std::string_view value);
    // The value text, or nothing when the sealed text is not one (bad Base64,
    // shorter than the key).
    [[nodiscard]] static std::optional<std::string> DecryptValue(std::string_view key, std::string_view sealedValue);
    [[nodiscard]] static std::string EncryptXOR(std::u16string_view plainText);
    [[nodiscard]] static std::optional<std::u16string> DecryptXOR(std::string_view base64Cipher);
    [[nodiscard]] static std::string Base64Encode(std::string_view text);
    [[nodiscard]] static std::optional<std::string> Base64Decode(std::string_view base64);
    // The scramble pad: the first five characters of each of `keys`, built on first use.
    [[nodiscard]] static const std::u16string& getEncryptedKey();

    static constexpr size_t PAD_LENGTH = 50;

private:
    // Changing any of these makes every stored value unreadable.
    static constexpr std::array<std::string_view, 10> keys {
        "einif(f7-p9^b$#tg66j=&y&qe9yt31*p+dq81sed&qp_=pe^)",
        "glr7dryu_as58q3#oih(hpg80it1$_n3smn7w-lwdcdr#xbu*2",
        "ya-(tnc4rp+e-hye=$is+^ktn*)wl-rnek8f(bl(984=dbwis2",
        "v$nachq0+rc3(6$4jtvaik2v7=_m@ytv8n2pmbdzkg7_4_k!u+",
        "!&#m9yn%!9=afe^7nnuxudw!k05#obkkf(eycu7odjil_9*gd(",
        "%ka47g@g#d47p3+n*5k@wu4eeu-c$fghh*nz^aoat2-238ovy_",
        "xsm=bn47^um#9(33j(a(^5$&7abg@1xt$2@3a6++ob!e4i_rfp",
        "08z$z_d55qb0zd+_nuvn3%8cr&dhu9$=7by032%888zp^55a*1",
        ")rodax+xnb4c8)e193l7=+4y6nfp*+r%g3&wo4tx%7a=7tbm(!",
        "2d1!a91ph%k6sprsrpxp&i!u!2wmfp@r55xmxwffyx4s#(5@a8",
    };

    static std::optional<std::string> ReadValueText(std::string_view method, std::string_view key);
};

} // namespace App::Legacy
