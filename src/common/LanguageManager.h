// Chooses the game's language, loads its file and holds the texts every
// screen reads (CurLanguage). A persistent single-instance component; start-up
// runs IEInit before any screen shows. Main thread only.
#pragma once

#include "base/Singleton.h"
#include "common/Language.h"
#include "common/LegacyUtils.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App {

class LanguageManager : public Legacy::Singleton<LanguageManager> {
public:
    // Stored by member name; values are never reused.
    enum class LanguageType : int32_t { English = 0, German = 1, Spanish = 2, French = 3, Portuguese = 4, Italian = 5 };

    static constexpr const char* DATA_PATH = "language_";

    [[nodiscard]] LanguageType CurLanguageType() const noexcept { return _curLanguageType; }
    [[nodiscard]] const Language& CurLanguage() const noexcept { return _curLanguage; }

    // Frame task: the language stored in LocalData.PickedLanguageType; with
    // none stored, the first of the system's languages the game speaks
    // (English when it speaks none of them, or for an unknown stored one).
    // Loaded; then one frame.
    [[nodiscard]] engine::Task IEInit();
    // Switches at run time, remembers the choice and raises Changed, on which
    // open screens put up their texts again.
    void ChangeLanguage(LanguageType languageType);
    [[nodiscard]] static engine::Event<>& Changed();

    // The texts of a language; all empty (and logged) when its file is missing or invalid.
    [[nodiscard]] static Language LoadLanguage(LanguageType languageType);
    // "English"; empty for a value that names no language.
    [[nodiscard]] static std::string GetName(LanguageType languageType);
    // The language's own name for itself, as a picker shows it: "Deutsch".
    [[nodiscard]] static std::string NativeName(LanguageType languageType);
    // Every language the game ships, in the order a picker offers them.
    [[nodiscard]] static const std::vector<LanguageType>& All();
    // The type a stored choice names: its first letter upper-cased, then an exact
    // member name; English for an empty or unknown one.
    [[nodiscard]] static LanguageType TypeFromStoredChoice(const std::string& picked);
    // The shipped language of a locale ("pt_BR", "de-AT", "fr"); none for one the game does not speak.
    [[nodiscard]] static std::optional<LanguageType> TypeFromLocale(std::string_view locale);
    // The first of `locales` the game speaks; English when none.
    [[nodiscard]] static LanguageType TypeFromLocales(const std::vector<std::string>& locales);

private:
    LanguageType _curLanguageType = LanguageType::English;
    Language _curLanguage;
};

inline constexpr std::array<Legacy::EnumName<LanguageManager::LanguageType>, 6> LANGUAGE_TYPE_NAMES {{
    {"English", LanguageManager::LanguageType::English},
    {"German", LanguageManager::LanguageType::German},
    {"Spanish", LanguageManager::LanguageType::Spanish},
    {"French", LanguageManager::LanguageType::French},
    {"Portuguese", LanguageManager::LanguageType::Portuguese},
    {"Italian", LanguageManager::LanguageType::Italian},
}};
[[nodiscard]] constexpr const auto& EnumNames(LanguageManager::LanguageType) { return LANGUAGE_TYPE_NAMES; }

} // namespace App
