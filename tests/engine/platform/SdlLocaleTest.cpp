// The system's languages through SDL, from the environment a Linux desktop
// sets: the main language first, then the fallbacks, encodings dropped.
#include "engine/platform/SdlLocale.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::ScopedEnv;

TEST(SdlLocale, TheDesktopsLanguagesComeMostPreferredFirst)
{
    ScopedEnv all("LC_ALL", "");
    ScopedEnv messages("LC_MESSAGES", "");
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    ScopedEnv language("LANGUAGE", "pt_BR:fr");
    const std::vector<std::string> locales = engine::platform::PreferredLocalesFromSdl();
    ASSERT_FALSE(locales.empty());
    EXPECT_EQ(locales.front(), "de_DE");
    const std::vector<std::string> expected{"de_DE", "pt_BR", "fr"};
    EXPECT_EQ(locales, expected);
}

} // namespace
