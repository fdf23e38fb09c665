// Context names and line formatting of the game's logger.
#include "shell/Debug.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

// Turns a type into the short name shown in log lines: App::Box<engine::Item> becomes Box<Item>.
// If demangling fails, the raw type name goes through the same steps.
std::string LogContext::ClassName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();

    // Drop every namespace qualifier, inside template arguments too.
    std::string out;
    // Holds the identifier read since the last separator. A "::" discards it as a qualifier; a
    // bracket, comma or space copies it to `out`.
    std::string token;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            token.clear();
            ++i;
            continue;
        }
        if (c == '<' || c == '>' || c == ',' || c == ' ') {
            out += token;
            out += c;
            token.clear();
            continue;
        }
        token += c;
    }
    out += token;
    return out;
}

std::string Debug::Format(std::string_view message, const LogContext& ctx)
{
    if (ctx.Empty())
        return std::string(message);
    std::string line;
    // The 3 extra characters are the brackets and the space.
    line.reserve(ctx.Name().size() + message.size() + 3);
    line += '[';
    line += ctx.Name();
    line += "] ";
    line += message;
    return line;
}
