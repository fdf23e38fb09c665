// Where the game keeps its per-user files when no --data-dir is given: SDL's
// preference path (~/.local/share/ORG/APP on Linux, the app's own storage on
// a phone).
#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

// The folder, created when missing; empty when the platform has none.
[[nodiscard]] std::filesystem::path UserDataFolder(const std::string& organisation, const std::string& application);

} // namespace engine::platform
