// Chooses the game's language, loads its file and holds the texts every
// screen reads (CurLanguage). A persistent single-instance component; start-up
// runs IEInit before any screen shows. Main thread only.
#pragma once

#include "base/Singleton.h"
#include "common/Language.h"
#include "common/LegacyUtils.h"
#include "engine/tasks/Task.h"

#include <array>
#include <cstdint>
#include <string>

namespace App {

class LanguageManager : public Legacy::Singleton<LanguageManager> {
public:
    enum class LanguageType : int32_t { English = 0 };

    static constexpr const char* DATA_PATH = "language_";

    [[nodiscard]] LanguageType CurLanguageType() const noexcept { return _curLanguageType; }
    [[nodiscard]] const Language& CurLanguage() const noexcept { return _curLanguage; }

    // Frame task: the language stored in LocalData.PickedLanguageType (English
    // when none or an unknown one), loaded; then one frame.
    [[nodiscard]] engine::Task IEInit();
    // Switches at run time and remembers the choice; open screens keep their texts.
    void ChangeLanguage(LanguageType languageType);

    // The texts of a language; all empty (and logged) when its file is missing or invalid.
    [[nodiscard]] static Language LoadLanguage(LanguageType languageType);
    // "English"; empty for a value that names no language.
    [[nodiscard]] static std::string GetName(LanguageType languageType);
    // The type a stored choice names: its first letter upper-cased, then an exact
    // member name; English for an empty or unknown one.
    [[nodiscard]] static LanguageType TypeFromStoredChoice(const std::string& picked);

private:
    LanguageType _curLanguageType = LanguageType::English;
    Language _curLanguage;
};

inline constexpr std::array<Legacy::EnumName<LanguageManager::LanguageType>, 1> LANGUAGE_TYPE_NAMES {{
    {"English", LanguageManager::LanguageType::English},
}};
[[nodiscard]] constexpr const auto& EnumNames(LanguageManager::LanguageType) { return LANGUAGE_TYPE_NAMES; }

} // namespace App
