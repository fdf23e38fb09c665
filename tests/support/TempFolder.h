// A fresh folder under the temp directory, removed with everything in it when
// the object goes: a data folder for tests that open stores and files.
#pragma once

#include <filesystem>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace testing_support
