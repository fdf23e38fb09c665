// What start-up does before anything reads a setting: find the data folder
// (--data-dir, else the platform's user folder), open the preference store in
// it and load the build settings (settings.json there, then the environment).
#pragma once

#include <filesystem>
#include <string>

namespace App {

class StoreStartup {
public:
    StoreStartup() = delete;

    static constexpr const char* ORGANISATION = "Vantaro";
    static constexpr const char* APPLICATION = "Vantaro 2020";

    // Returns the data folder in use (empty when there is none: the store is
    // then in memory and nothing of this run is kept, which is logged). The
    // folder is locked to this process until it ends; throws when another
    // running copy of the game holds it.
    static std::filesystem::path Open(const std::string& dataDirOption);
};

} // namespace App
