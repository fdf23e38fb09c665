// Shipped resources by path, as the game names them: "Data/nation_teams" is
// the file assets/Data/nation_teams.json (or .txt, or the exact name).
// The root is set once at start-up; tests point it at the source tree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // The assets folder: an explicit folder, else $VANTARO_ASSETS, else the
    // folder the build was configured with, else "assets" beside the program.
    static void SetRoot(const std::filesystem::path& root);
    [[nodiscard]] static std::filesystem::path Root();

    // The file a resource path names, if one exists.
    [[nodiscard]] static std::optional<std::filesystem::path> Find(std::string_view resourcePath,
                                                                   std::string_view preferredExtension = ".json");
    // The text of a resource; empty optional when there is none, it cannot be
    // read, or it is larger than MAX_TEXT_BYTES (refused with a log line,
    // before anything is read).
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view resourcePath);
    // Data and language files are a few kilobytes: far above any of them, far
    // below what would strain the memory of a phone.
    static constexpr std::uintmax_t MAX_TEXT_BYTES = 16u * 1024 * 1024;
    // A whole file in one read (fonts, sounds); empty optional when it cannot be read.
    [[nodiscard]] static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file);
};

} // namespace engine
