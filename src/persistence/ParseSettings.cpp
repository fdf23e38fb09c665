/*
 * Looks up the backend settings in AppSettings::Current() on each call and returns references into
 * them, keeping no copy of its own.
 */
#include "persistence/ParseSettings.h"

#include "persistence/AppSettings.h"

namespace App {

const std::string& ParseSettings::URL_SINGLE()
{
    return AppSettings::Current().backendUrl;
}

const std::string& ParseSettings::ID_SINGLE()
{
    return AppSettings::Current().backendAppId;
}

const std::string& ParseSettings::REST_API_KEY_SINGLE()
{
    return AppSettings::Current().backendRestKey;
}

} // namespace App
