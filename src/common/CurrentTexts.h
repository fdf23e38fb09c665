// The texts of the current language as the screens read them while they
// build: the language manager's record, or an empty record before it is
// loaded (texts then read empty rather than fail).
#pragma once

#include "common/Language.h"
#include "common/LanguageManager.h"

namespace App {

[[nodiscard]] inline const Language& CurrentTexts()
{
    static const Language empty;
    LanguageManager* manager = LanguageManager::Ins();
    return manager ? manager->CurLanguage() : empty;
}

} // namespace App
