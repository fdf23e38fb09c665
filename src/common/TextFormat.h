// Filling the "{0}" placeholder of a language text.
#pragma once

#include <string>

namespace App {

// `format` with every "{0}" replaced by `arg`.
[[nodiscard]] inline std::string FormatText(std::string format, const std::string& arg)
{
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + arg.size()))
        format.replace(at, 3, arg);
    return format;
}

} // namespace App
