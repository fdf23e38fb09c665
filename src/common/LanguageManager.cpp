#include "common/LanguageManager.h"

#include "base/JsonNesting.h"

#include "engine/resources/Resources.h"
#include "engine/tasks/Awaitables.h"
#include "persistence/LocalData.h"

#include <nlohmann/json.hpp>

#include <cctype>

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
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return Legacy::LegacyUtils::TryConvertStringToEnum<LanguageType>(name).value_or(LanguageType::English);
}

engine::Task LanguageManager::IEInit()
{
    const LanguageType type = TypeFromStoredChoice(LocalData::PickedLanguageType().GetString());
    _curLanguageType = type;
    _curLanguage = LoadLanguage(type);
    co_await engine::NextFrame {};
}

void LanguageManager::ChangeLanguage(LanguageType languageType)
{
    _curLanguageType = languageType;
    LocalData::PickedLanguageType().SetValue(Legacy::DataValue(GetName(languageType)));
    _curLanguage = LoadLanguage(languageType);
}

Language LanguageManager::LoadLanguage(LanguageType languageType)
{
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
