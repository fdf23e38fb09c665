// Readable class names for log lines: "App::Single::GKGroup" -> "GKGroup".
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The demangled name with every namespace qualifier dropped, inside template
// arguments too ("App::Legacy::Singleton<App::AppManager>" -> "Singleton<AppManager>").
// Worked out once per type (every coroutine a component starts is named so).
[[nodiscard]] std::string ShortTypeName(const std::type_info& type);

} // namespace engine
