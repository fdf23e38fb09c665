#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();

    std::string out;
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

} // namespace engine
