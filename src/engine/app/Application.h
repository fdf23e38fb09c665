// What the game asks of the application around it: quit, open an address in
// the browser, and which platform it runs on. Only http and https addresses
// are ever opened (an address from a server must not start other programs).
// A window installs the browser opener; headless runs only log.
#pragma once

#include <functional>
#include <string_view>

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

    [[nodiscard]] static RuntimePlatform Platform() noexcept;
};

} // namespace engine
