/*
 * Gives the manager's current language, or a lasting empty one when there is no manager.
 */
#include "screens/CurrentLanguage.h"

#include "common/LanguageManager.h"

namespace App {

const Language& CurrentLanguage()
{
    static const Language empty{};
    const LanguageManager* manager = LanguageManager::Ins();
    return manager ? manager->CurLanguage : empty;
}

} // namespace App
