/*
 * Demangles a type's name through the C++ ABI and rebuilds it without qualifiers. The result is
 * cached per type under a lock, so the string work is done once for each type.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

std::string Shorten(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter. When it fails, the raw
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // An unnamed namespace is a qualifier like any other ("(anonymous namespace)::Probe" -> "Probe").
    constexpr std::string_view unnamed = "(anonymous namespace)::";
    for (size_t at = full.find(unnamed); at != std::string::npos; at = full.find(unnamed, at))
        full.erase(at, unnamed.size());

    std::string out;
    std::string token;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        // A "::" throws away the token before it, while a separator writes it out:
        // "std::pair<a::B, c::D>" becomes "pair<B, D>".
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

} // namespace

std::string ShortTypeName(const std::type_info& type)
{
    // Log lines may come from any thread.
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::string> names;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(type);
    if (it == names.end())
        it = names.emplace(type, Shorten(type)).first;
    // The copy for the caller is made while the lock is still held.
    return it->second;
}

} // namespace engine
