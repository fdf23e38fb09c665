// Fuzzes the protected store's reading side with any stored text: unsealing
// and number parsing never crash, and a value sealed here always unseals to
// itself (for valid UTF-8).
#include "persistence/ExtendedPrefs.h"
#include "persistence/Utf16.h"
#include "persistence/ValueText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using App::Legacy::ExtendedPrefs;
    const std::string input(reinterpret_cast<const char*>(data), size);

    if (auto text = ExtendedPrefs::DecryptValue("local_recent_goals", input)) {
        (void)App::Legacy::ValueText::ParseInt(*text);
        (void)App::Legacy::ValueText::ParseFloat(*text);
    }
    (void)App::Legacy::ValueText::ParseInt(input);
    (void)App::Legacy::ValueText::ParseFloat(input);
    (void)App::Legacy::ValueText::ParseBool(input);

    // Valid UTF-8 survives sealing unchanged.
    const std::string clean = App::Legacy::Utf16::ToUtf8(App::Legacy::Utf16::FromUtf8(input));
    const auto back = ExtendedPrefs::DecryptValue("k", ExtendedPrefs::EncryptValue("k", clean));
    if (!back || *back != clean)
        std::abort();
    return 0;
}
