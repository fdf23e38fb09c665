// Quitting, opening addresses and the platform.
#include "engine/app/Application.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

#include <cctype>
#include <exception>
#include <string>

namespace engine {
namespace {

// Made on the first call, so it exists even when another source file's static initialiser installs
// an opener.
Application::UrlOpener& Opener()
{
    static Application::UrlOpener opener;
    return opener;
}

Application::LocaleSource& Locales()
{
    static Application::LocaleSource source;
    return source;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

void Application::Quit(int status)
{
    Log::Write(LogPriority::Info, "[Application] [Quit]");
    // Without an engine the request is only logged; it isn't kept for an engine made later.
    if (Engine* engine = Engine::Current())
        engine->Quit(status);
}

bool Application::IsWebAddress(std::string_view url) noexcept
{
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/')
        return false;
    // Refuses spaces, control characters and DEL anywhere in the address. Bytes from 0x80 up pass:
    // without the cast they would be negative where char is signed, and fail the test.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool Application::OpenURL(std::string_view url)
{
    if (!IsWebAddress(url)) {
        Log::Write(LogPriority::Warning, "[Application] [OpenURL] Refused an address that is not http or https");
        return false;
    }
    // Calling an empty std::function throws, so this test must come before the call below.
    if (!Opener()) {
        Log::Write(LogPriority::Info, "[Application] [OpenURL] " + std::string(url));
        return false;
    }
    return Opener()(url);
}

void Application::SetUrlOpener(UrlOpener opener)
{
    Opener() = std::move(opener);
}

std::vector<std::string> Application::PreferredLocales()
{
    if (!Locales())
        return {};
    // The source is platform code: a std::exception from it counts as no known languages, anything
    // else it throws goes on to the caller.
    try {
        return Locales()();
    } catch (const std::exception& e) {
        Log::Write(LogPriority::Warning, std::string("[Application] [PreferredLocales] ") + e.what());
        return {};
    }
}

void Application::SetLocaleSource(LocaleSource source)
{
    Locales() = std::move(source);
}

Application::RuntimePlatform Application::Platform() noexcept
{
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return RuntimePlatform::IOS;
#else
    return RuntimePlatform::Desktop;
#endif
}

} // namespace engine
