/*
 * Picks the language the game speaks and swaps in its texts, at start-up or when a new choice is
 * made. IEInit turns a stored name or, with none stored, the system's locale list into a
 * LanguageType; ChangeLanguage is handed one and stores its name. Both then go through
 * LoadLanguage, which reads a resource named after the language, and keep the result in
 * _curLanguage beside _curLanguageType. Only ChangeLanguage raises Changed, so IEInit has to run
 * before texts are read.
 */
#include "common/LanguageManager.h"

#include "base/JsonNesting.h"

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Awaitables.h"
#include "persistence/LocalData.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <utility>

namespace App {

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

LanguageManager::LanguageType LanguageManager::TypeFromStoredChoice(const std::string& picked)
{
    if (picked.empty())
        return LanguageType::English;
    std::string name = picked;
    // Only the first letter is adjusted: "german" becomes "German" and matches, while "GERMAN"
    // stays as it is, matches no member and ends as English.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return Legacy::LegacyUtils::TryConvertStringToEnum<LanguageType>(name).value_or(LanguageType::English);
}

std::optional<LanguageManager::LanguageType> LanguageManager::TypeFromLocale(std::string_view locale)
{
    static constexpr std::pair<std::string_view, LanguageType> CODES[] = {
        {"en", LanguageType::English}, {"de", LanguageType::German},     {"es", LanguageType::Spanish},
        {"fr", LanguageType::French},  {"pt", LanguageType::Portuguese}, {"it", LanguageType::Italian},
    };
    // Cuts the locale at its first separator, so "pt_BR" and "PT-pt.UTF-8" both give "pt". Without
    // a separator, find_first_of returns npos and substr keeps the whole text. Codes are compared
    // whole, so "eng" matches nothing.
    const std::string code = Lower(locale.substr(0, locale.find_first_of("_-.@")));
    for (const auto& [name, type] : CODES)
        if (code == name)
            return type;
    return std::nullopt;
}

LanguageManager::LanguageType LanguageManager::TypeFromLocales(const std::vector<std::string>& locales)
{
    // The list's order decides: "ja", "de-AT", "fr" skips "ja" and gives German.
    for (const std::string& locale : locales)
        if (const std::optional<LanguageType> type = TypeFromLocale(locale))
            return *type;
    return LanguageType::English;
}

engine::Task LanguageManager::IEInit()
{
    const std::string picked = LocalData::PickedLanguageType().GetString();
    // Until the player picks one, the game follows the system's language.
    const LanguageType type = picked.empty() ? TypeFromLocales(engine::Application::PreferredLocales())
                                             : TypeFromStoredChoice(picked);
    // A language taken from the system is used but not stored, so as long as nothing is picked
    // each start looks at the locales again.
    _curLanguageType = type;
    _curLanguage = LoadLanguage(type);
    Debug::Log("[LanguageManager] [IEInit] " + GetName(type) + (picked.empty() ? " (the system's)" : ""));
    co_await engine::NextFrame {};
}

void LanguageManager::ChangeLanguage(LanguageType languageType)
{
    // A number cast to LanguageType may name no member; stopping here keeps it out of the current
    // type, the stored choice and the resource path.
    if (GetName(languageType).empty()) {
        Debug::LogWarning("[LanguageManager] [ChangeLanguage] No language " +
                          std::to_string(static_cast<int32_t>(languageType)) + "; the language stays");
        return;
    }
    _curLanguageType = languageType;
    LocalData::PickedLanguageType().SetValue(Legacy::DataValue(GetName(languageType)));
    _curLanguage = LoadLanguage(languageType);
    // Raised last, so that listeners calling CurLanguage already get the new texts. A failed load
    // gets here too, with an empty Language.
    Changed().Raise();
}

engine::Event<>& LanguageManager::Changed()
{
    static engine::Event<> event;
    return event;
}

const std::vector<LanguageManager::LanguageType>& LanguageManager::All()
{
    static const std::vector<LanguageType> all {LanguageType::English, LanguageType::German,     LanguageType::Spanish,
                                                LanguageType::French,  LanguageType::Portuguese, LanguageType::Italian};
    return all;
}

std::string LanguageManager::NativeName(LanguageType languageType)
{
    switch (languageType) {
    case LanguageType::English: return "English";
    case LanguageType::German: return "Deutsch";
    case LanguageType::Spanish: return "Español";
    case LanguageType::French: return "Français";
    case LanguageType::Portuguese: return "Português";
    case LanguageType::Italian: return "Italiano";
    }
    return "";
}

Language LanguageManager::LoadLanguage(LanguageType languageType)
{
    // German is looked up as "language_german". A missing resource is thrown into the same catch
    // as a parse error, so both end in a log entry and an empty Language.
    const std::string path = DATA_PATH + Lower(GetName(languageType));
    try {
        const std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text)
            throw std::runtime_error("no resource '" + path + "'");
        return Language::FromJson(JsonNesting::Parse(*text));
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("[LoadLanguage] ex=") + ex.what());
        return Language {};
    }
}

std::string LanguageManager::GetName(LanguageType languageType)
{
    return std::string(Legacy::LegacyUtils::GetEnumName(languageType));
}

} // namespace App
