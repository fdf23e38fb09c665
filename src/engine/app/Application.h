// What the game asks of the application around it: quit, open an address in
// the browser, the user's languages, and which platform it runs on. Only http and https addresses
// are ever opened (an address from a server must not start other programs).
// A window installs the browser opener; headless runs only log.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    Application() = delete;

    enum class RuntimePlatform { Desktop, Android, IOS };

    // Ends the running engine at the end of this frame.
    static void Quit(int status = 0);

    using UrlOpener = std::function<bool(std::string_view url)>;
    // False when the address was refused or could not be opened.
    static bool OpenURL(std::string_view url);
    // Null restores the default, which opens nothing.
    static void SetUrlOpener(UrlOpener opener);
    [[nodiscard]] static bool IsWebAddress(std::string_view url) noexcept;

    // The user's languages, most preferred first, each a language code with
    // an optional country ("de_DE", "pt-BR", "fr"). The platform installs the
    // system's list; without a source (headless, tests) none is known.
    using LocaleSource = std::function<std::vector<std::string>()>;
    [[nodiscard]] static std::vector<std::string> PreferredLocales();
    // Null restores the default, which knows none.
    static void SetLocaleSource(LocaleSource source);

    [[nodiscard]] static RuntimePlatform Platform() noexcept;
};

} // namespace engine
