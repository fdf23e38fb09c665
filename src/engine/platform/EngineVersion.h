// The engine's version string as the user record reports it: our own version
// with the versions of the libraries underneath.
#pragma once

#include <string>

namespace engine {

// "Vantaro Engine 3.1.1 (SDL 2.26.5, libcurl 7.88.1, SQLite 3.40.1)"
[[nodiscard]] std::string EngineVersion();

} // namespace engine
