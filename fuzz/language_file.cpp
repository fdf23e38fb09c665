// Fuzzes the language file reader: any text gives texts or a refusal, never a crash.
#include "base/JsonNesting.h"
#include "common/Language.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!App::JsonNesting::Within(text))
        return 0; // refused as the game refuses it
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return 0;
    try {
        const Language language = Language::FromJson(json);
        (void)Language::Format(language.MsgDialog_SelectTeam, "Brazil");
    } catch (const nlohmann::json::exception&) {
        // refused: not an object
    }
    return 0;
}
