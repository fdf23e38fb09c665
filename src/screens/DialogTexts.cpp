/*
 * Looks up the language record afresh on each call, so callers should not cache it.
 */
#include "screens/DialogTexts.h"

#include "common/LanguageManager.h"

namespace App {

const Language& DialogTexts()
{
    // Static because the function returns a reference that must outlive the call.
    static const Language empty{};
    const LanguageManager* manager = LanguageManager::Ins();
    return manager ? manager->CurLanguage() : empty;
}

} // namespace App
